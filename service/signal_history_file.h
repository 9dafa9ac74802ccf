// The signal history kept as a CSV file in the user's data folder.
#pragma once

#include "service/signal_history.h"

#include <memory>

// Appends one CSV line per shown signal to a file: "time,pair,criterion1,criterion2,criterion3,criterion4,signal,
// changed", under a heading line of those names.
class TSignalHistoryFile final : public TSignalHistory {
public:
    explicit TSignalHistoryFile(TFilePath path);

    void Append(const TShownSignal& shown) noexcept override;
    std::optional<TFilePath> OpenableFile() noexcept override;

    const TFilePath& Path() const { return path_; }

private:
    TFilePath path_;
};

// The name of the history file in the program's data folder.
inline constexpr std::string_view kSignalHistoryFileName = "signals.csv";

// The user's signal history: signals.csv in the program's data folder (service/user_folders.h); a history that keeps
// nothing where the system names no such folder.
std::unique_ptr<TSignalHistory> UserSignalHistory();
