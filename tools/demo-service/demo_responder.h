// Decides what the demo service answers to one signal query, before the answer is scrambled.
#pragma once

#include "tools/demo-service/demo_options.h"
#include "tools/demo-service/password_check.h"
#include "tools/demo-service/signal_generator.h"

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

// The plain answer to one query and a short outcome for the request log.
struct TDemoAnswer {
    std::string Text;
    std::string Outcome;
};

// Plays the scenario of the options. In order: --error answers every query; a wrong password gets "error:6";
// past --reject-after accepted queries every query gets "error:6"; scripted replies go out in turn; otherwise a
// signal reply. Safe to call from several threads.
class TDemoResponder {
public:
    explicit TDemoResponder(const TDemoOptions& options);

    // The answer to a query with this raw query text, at `now`.
    TDemoAnswer Respond(std::string_view rawQuery, std::time_t now);

private:
    TPasswordCheck passwordCheck_;
    TSignalGenerator generator_;
    std::optional<std::string> errorText_;
    std::optional<std::uint64_t> rejectAfter_;
    std::vector<std::string> replies_;

    std::mutex mutex_;
    std::uint64_t accepted_ = 0;
};
