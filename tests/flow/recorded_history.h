// A signal history in memory: it keeps what the window gives it and opens a file only when told it can.
#pragma once

#include "service/signal_history.h"

#include <vector>

class TRecordedHistory final : public TSignalHistory {
public:
    void Append(const TShownSignal& shown) noexcept override { Kept.push_back(shown); }
    std::optional<TFilePath> OpenableFile() noexcept override;

    std::vector<TShownSignal> Kept;
    // The file OpenableFile names; none stands for a history that cannot be made.
    std::optional<TFilePath> File;
};
