// Decides what the demo service answers to one signal query.
#include "tools/demo-service/demo_responder.h"

#include <algorithm>

namespace {

// Sent both for a wrong password and past the --reject-after limit; only the logged outcome tells
// the two apart.
const std::string kInvalidPassword = "error:6";

} // namespace

TDemoResponder::TDemoResponder(const TDemoOptions& options)
    : passwordCheck_(options.Password), generator_(options.SlotSeconds, options.FixedSignal, options.ChangeEveryQuery),
      errorText_(options.ErrorText), rejectAfter_(options.RejectAfter), replies_(options.Replies) {}

TDemoAnswer TDemoResponder::Respond(std::string_view rawQuery, std::time_t now) {
    if (errorText_) {
        return {*errorText_, "error reply"};
    }
    if (!passwordCheck_.Accepts(rawQuery)) {
        return {kInvalidPassword, "rejected: wrong password"};
    }
    std::uint64_t sequence = 0;
    {
        const std::lock_guard lock(mutex_);
        // Numbers the accepted queries from 1. The increment and the read share one lock, so no
        // two threads get the same number.
        sequence = ++accepted_;
    }
    // With --reject-after 2, queries 1 and 2 are answered and query 3 is the first one refused.
    if (rejectAfter_ && sequence > *rejectAfter_) {
        return {kInvalidPassword, "rejected: after " + std::to_string(*rejectAfter_) + " accepted queries"};
    }
    if (!replies_.empty()) {
        const auto line = static_cast<std::size_t>(std::min<std::uint64_t>(sequence, replies_.size()));
        return {replies_[line - 1], "scripted reply " + std::to_string(line)};
    }
    TSignalReply reply = generator_.Reply(now, sequence);
    return {std::move(reply.Text), "accepted: " + reply.Signal};
}
