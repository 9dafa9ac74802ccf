// The head of an HTTP/1.x answer read from raw bytes: for a fetch whose HTTP client took an interim answer (1xx)
// for the final one and hands over the bytes after it as the body.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of one answer head that a fetch needs.
struct TAnswerHead {
    long Status = 0;                         // 0 when the status line is not one of HTTP/1.x
    std::vector<std::string> ContentLengths; // the values of its Content-Length headers, in order
    bool Chunked = false;                    // the body comes in chunks (Transfer-Encoding)
    std::size_t Size = 0;                    // bytes of the head, up to and including its blank line
};

// The most bytes a head may take; a longer one is not waited for.
inline constexpr std::size_t kLongestAnswerHead = 64 * 1024;

// Reads the head at the start of `bytes`; none while the blank line that ends it has not arrived.
std::optional<TAnswerHead> ReadAnswerHead(std::string_view bytes);

// Whether `status` is an interim answer after which the final one follows on the same connection (101 switches to
// another protocol and is no such answer).
bool IsInterimStatus(long status);
