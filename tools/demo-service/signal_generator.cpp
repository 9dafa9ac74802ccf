// Invents the signal replies of the demo service from a fixed table, so every run shows the same story.
#include "tools/demo-service/signal_generator.h"

#include "tools/demo-service/local_time.h"

#include <array>
#include <cstdio>

namespace {

// One step of the sequence: the four criteria and the signal code. A trade is signalled when at least three
// criteria are met, and neighbouring steps (the last and the first included) differ in their signal.
struct TSequenceStep {
    std::array<bool, 4> Criteria;
    char Signal;
};

constexpr std::array<TSequenceStep, 12> kSequence = {{
    {{true, true, false, true}, '1'},
    {{false, true, false, false}, '0'},
    {{true, true, true, true}, '2'},
    {{true, false, true, true}, '1'},
    {{false, false, true, false}, '0'},
    {{true, true, true, false}, '2'},
    {{false, true, true, false}, '0'},
    {{true, true, true, true}, '1'},
    {{true, false, true, true}, '2'},
    {{false, false, false, true}, '0'},
    {{true, false, true, true}, '1'},
    {{true, true, false, true}, '2'},
}};

constexpr std::size_t kTradeLogLines = 3;

const TSequenceStep& StepEntry(std::int64_t step) {
    const auto size = static_cast<std::int64_t>(kSequence.size());
    return kSequence[static_cast<std::size_t>(((step % size) + size) % size)];
}

std::string SignalWord(std::string_view code) {
    return code == "1" ? "CALL" : code == "2" ? "PUT" : "NO TRADE";
}

// A well-mixed number per step, so prices and results look random but stay the same for a step.
std::uint64_t Mix(std::int64_t step) {
    auto z = static_cast<std::uint64_t>(step) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - ((value % divisor != 0) && ((value < 0) != (divisor < 0)) ? 1 : 0);
}

} // namespace

TSignalGenerator::TSignalGenerator(int slotSeconds, std::optional<std::string> fixedSignal, bool changeEveryQuery)
    : stepSeconds_(std::int64_t{slotSeconds} * kSlotsPerStep), fixedSignal_(std::move(fixedSignal)),
      changeEveryQuery_(changeEveryQuery) {}

TSignalReply TSignalGenerator::Reply(std::time_t now, std::uint64_t sequence) const {
    const std::int64_t step = StepAt(now, sequence);
    const TSequenceStep& entry = StepEntry(step);
    const std::string code = fixedSignal_.value_or(std::string(1, entry.Signal));
    std::string text = "v1.7v;" + FormatLocalTime(now, "%Y-%m-%d %H:%M:%S") + ";" + std::to_string(sequence) + ";" +
                       std::to_string(step) + ";demo";
    for (const bool met : entry.Criteria) {
        text += met ? ";1" : ";0";
    }
    text += ";" + code + ";" + TradeLog(step, now);
    return {text, SignalWord(code)};
}

std::int64_t TSignalGenerator::StepAt(std::time_t now, std::uint64_t sequence) const {
    return changeEveryQuery_ ? static_cast<std::int64_t>(sequence) - 1 : FloorDivide(now, stepSeconds_);
}

std::time_t TSignalGenerator::StepStart(std::int64_t step, std::int64_t current, std::time_t now) const {
    // The time type is 32 bits wide in the 32-bit Windows build; a demo's steps stay far inside it.
    return static_cast<std::time_t>(changeEveryQuery_ ? now - (current - step) * stepSeconds_ : step * stepSeconds_);
}

// The trades signalled by earlier steps, newest first: "HH:MM EUR/USD CALL 1.08412 WIN".
std::string TSignalGenerator::TradeLog(std::int64_t current, std::time_t now) const {
    std::string log;
    std::size_t lines = 0;
    for (std::int64_t step = current - 1; step >= current - std::int64_t{kSequence.size()} && lines < kTradeLogLines;
         --step) {
        const char signal = StepEntry(step).Signal;
        if (signal != '1' && signal != '2') {
            continue;
        }
        const std::uint64_t mix = Mix(step);
        std::array<char, 16> price{};
        std::snprintf(price.data(), price.size(), "%.5f", 1.075 + static_cast<double>(mix % 1500) / 100000.0);
        log += (lines++ == 0 ? "" : "|") + FormatLocalTime(StepStart(step, current, now), "%H:%M") + " EUR/USD " +
               SignalWord(std::string(1, signal)) + " " + price.data() + ((mix >> 20) % 3 == 0 ? " LOSS" : " WIN");
    }
    return log;
}
