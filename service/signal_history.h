// The history of the signals the window showed: what a trader reads back to judge the service.
#pragma once

#include "service/file_access.h"

#include <array>
#include <optional>
#include <string>

// One signal as the window showed it. It never holds the password, the service's address or the trade log.
struct TShownSignal {
    // The pair selector's entry at the time; empty when none was chosen.
    std::u16string Pair;
    std::array<bool, 4> Criteria{};
    std::u16string Signal;
    // Whether the signal differs from the one shown before it (the moment the alert sounds).
    bool Changed = false;
};

// Where the shown signals are kept. A history that cannot be written costs a log line, never the window.
class TSignalHistory {
public:
    virtual ~TSignalHistory() = default;

    // Keeps one shown signal, stamped with the local time it is kept at.
    virtual void Append(const TShownSignal& shown) noexcept = 0;

    // The file a user opens to read the history, made (with its heading line) when missing; none when it cannot be.
    virtual std::optional<TFilePath> OpenableFile() noexcept = 0;
};

// A history that keeps nothing: for windows built without one (tests of other things).
class TNoSignalHistory final : public TSignalHistory {
public:
    void Append(const TShownSignal& /*shown*/) noexcept override {}
    std::optional<TFilePath> OpenableFile() noexcept override { return std::nullopt; }
};
