// The replies of the largest-reply benchmarks: the largest the fetch keeps, in its worst shapes, and a typical one.
#pragma once

#include <string>
#include <string_view>

// The reply of the named shape: "typical" (three log lines), or the largest reply as "bars" (a trade log of empty
// lines), "short-lines" (441,000 short lines), "one-line" (one single line) or "service-error" (an error text).
// Empty for an unknown name.
std::string LargeReply(std::string_view shape);

// The replies of one benchmark run: the large reply of its shape while LargeNext is set, a typical one otherwise.
struct TLargeReplyScript {
    explicit TLargeReplyScript(std::string_view shape) : Large(LargeReply(shape)) {}

    const std::string& Reply() const { return LargeNext ? Large : Typical; }

    std::string Large;
    std::string Typical = LargeReply("typical");
    bool LargeNext = false;
};
