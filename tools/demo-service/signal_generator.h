// Invents the signal replies of the demo service: criteria and a signal that follow a fixed pseudo-random
// sequence, and a trade log of the signals before.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// One signal reply before scrambling, and the signal it carries in words for the request log.
struct TSignalReply {
    std::string Text;
    std::string Signal;
};

// Builds signal replies. The sequence moves on one step every two time slots (30 s with the client's 15-s refresh,
// so a short demo hears the alert), or with every accepted query; consecutive steps never show the same signal.
class TSignalGenerator {
public:
    // Time slots last the refresh interval of the client.
    static constexpr int kDefaultSlotSeconds = 15;
    static constexpr int kSlotsPerStep = 2;

    TSignalGenerator(int slotSeconds, std::optional<std::string> fixedSignal, bool changeEveryQuery);

    // The reply for the `sequence`-th accepted query (counting from 1), answered at `now`:
    // "v1.7v;<local time>;<sequence>;<step>;demo;<c1>;<c2>;<c3>;<c4>;<signal code>;<trade log>".
    TSignalReply Reply(std::time_t now, std::uint64_t sequence) const;

private:
    std::int64_t StepAt(std::time_t now, std::uint64_t sequence) const;
    std::time_t StepStart(std::int64_t step, std::int64_t current, std::time_t now) const;
    std::string TradeLog(std::int64_t current, std::time_t now) const;

    std::int64_t stepSeconds_;
    std::optional<std::string> fixedSignal_;
    bool changeEveryQuery_;
};
