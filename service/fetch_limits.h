// The bounds of one HTTP fetch of the service: every platform's fetch takes them from here and from nowhere else.
#pragma once

#include <chrono>
#include <cstddef>

// The connection must stand within this time, name look-up included.
inline constexpr std::chrono::milliseconds kConnectTimeout{5000};

// Once the connection stands, a fetch that moves no byte for this long ends with what has arrived.
inline constexpr std::chrono::milliseconds kStallTimeout{5000};

// The whole fetch ends within this time with what has arrived, however slowly bytes trickle in: the refresh
// period of the signal window, so that one query never runs into the next.
inline constexpr std::chrono::milliseconds kFetchDeadline{15000};

// A body beyond this size ends the fetch and counts as no answer; a reply of the service is a few kilobytes.
inline constexpr std::size_t kBodySizeCap = 8 * 1024 * 1024;

// The body is read in chunks of at most this size.
inline constexpr std::size_t kReadChunkBytes = 1025;
