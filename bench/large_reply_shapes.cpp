// The replies of the largest-reply benchmarks: the largest the fetch keeps, in its worst shapes, and a typical one.
#include "bench/large_reply_shapes.h"

#include <algorithm>
#include <cstddef>

namespace {

// The largest body the fetch keeps.
constexpr std::size_t kReplyBytes = 8 * 1024 * 1024;
// The fields before the trade log of a signal reply.
constexpr std::string_view kSignalFields = "v1.7v;2024-05-01 12:00:15;1;1;demo;1;0;1;1;2;";
constexpr std::string_view kEntry = "12:00 EUR/USD CALL 1.08412 WIN";
// 19 bytes a line: 441,000 lines in the largest reply.
constexpr std::string_view kShortEntry = "12:00 EUR/USD CALL|";

std::string TypicalReply() {
    return std::string(kSignalFields) + std::string(kEntry) + "|" + std::string(kEntry) + "|" + std::string(kEntry);
}

// `head` followed by copies of `filler` up to exactly the largest reply.
std::string FilledReply(std::string head, std::string_view filler) {
    head.reserve(kReplyBytes);
    while (head.size() < kReplyBytes) {
        head.append(filler.substr(0, std::min(filler.size(), kReplyBytes - head.size())));
    }
    return head;
}

} // namespace

std::string LargeReply(std::string_view shape) {
    if (shape == "typical") {
        return TypicalReply();
    }
    if (shape == "bars") {
        return FilledReply(std::string(kSignalFields), "|");
    }
    if (shape == "short-lines") {
        return FilledReply(std::string(kSignalFields), kShortEntry);
    }
    if (shape == "one-line") {
        return FilledReply(std::string(kSignalFields), std::string(kEntry) + " ");
    }
    if (shape == "service-error") {
        return FilledReply("error:", "the service is down for maintenance ");
    }
    return {};
}
