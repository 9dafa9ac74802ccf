// The one rule by which the fetch of every platform reads the Content-Length headers of an answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What the Content-Length headers of one answer say about its body.
struct TContentLength {
    bool Valid = true;                  // false: the framing of the body cannot be trusted; the answer counts as none
    std::optional<std::uint64_t> Bytes; // the announced length; none when no header announced one
};

// The words of the log for an answer whose Content-Length headers are not trusted.
inline constexpr const char* kUntrustedLengthWords = "the answer's Content-Length headers are invalid or disagree";

// Reads the values of every Content-Length header of one answer, in the order they came. The length is announced
// when every value (a comma-separated list counts as several) is the same plain decimal number. Values that
// disagree, or one that is empty, negative or not a number, make the answer invalid: a peer whose answer could be
// framed two ways is not trusted with either.
TContentLength ReadContentLength(const std::vector<std::string_view>& values);
