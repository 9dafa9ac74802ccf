// Where a text too long for its place is cut: never inside a character, and marked with an ellipsis.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The mark a cut text ends with.
inline constexpr char16_t kEllipsis = u'\u2026';

// A trade-log line longer than this many UTF-16 units is shown cut: nobody reads further, and laying out a line of
// megabytes would stall the window.
inline constexpr std::size_t kLongestTradeLogLine = 2000;

// How many units of `text` are kept when at most `most` may be: all of a shorter text, otherwise `most` or one
// fewer, so that a character outside the basic plane is kept or cut whole.
std::size_t KeptLength(std::u16string_view text, std::size_t most);

// `text` whole when it has at most `most` units, otherwise its kept start followed by the ellipsis.
std::u16string CutWithEllipsis(std::u16string_view text, std::size_t most);
