// Decides what the demo service answers to one signal query, before the answer is scrambled.
#pragma once

#include "demo_options.h"
#include "password_check.h"
#include "signal_generator.h"

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

// The plain answer to one query and a short outcome for the request log.
struct DemoAnswer {
    std::string text;
    std::string outcome;
};

// Plays the scenario of the options. In order: --error answers every query; a wrong password gets "error:6";
// past --reject-after accepted queries every query gets "error:6"; scripted replies go out in turn; otherwise a
// signal reply. Safe to call from several threads.
class DemoResponder {
public:
    explicit DemoResponder(const DemoOptions& options);

    // The answer to a query with this raw query text, at `now`.
    DemoAnswer Respond(std::string_view rawQuery, std::time_t now);

private:
    PasswordCheck passwordCheck_;
    SignalGenerator generator_;
    std::optional<std::string> errorText_;
    std::optional<std::uint64_t> rejectAfter_;
    std::vector<std::string> replies_;

    std::mutex mutex_;
    std::uint64_t accepted_ = 0;
};
