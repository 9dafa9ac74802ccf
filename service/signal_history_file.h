// The signal history kept as a CSV file in the user's data folder.
#pragma once

#include "service/signal_history.h"

#include <cstdint>
#include <memory>

// The bound of one history file: a line is some 50 bytes and one comes every 15 s while the window is open, so each of
// the two files keeps some 85 hours of signals (two weeks of working days), and still opens at once in a spreadsheet
// or a text editor.
inline constexpr std::uintmax_t kSignalHistoryBytes = 1024 * 1024;

// Appends one CSV line per shown signal (service/signal_history_line.h) to a file that starts with a heading line.
// A line is there whole or not at all: it goes to the system in one write, a write the disc cut short is cut back off,
// and at its first use the file is cut back to the end of its last whole line (what a crash mid-write left). When the
// next line would take the file past `maxBytes`, the file becomes the previous one ("signals.1.csv" beside
// "signals.csv", replacing an older one) and a new file starts. A failure costs one log line (service/log_sink.h) for
// a run of failures, not one for every signal that follows; the window never learns of it.
class TSignalHistoryFile final : public TSignalHistory {
public:
    explicit TSignalHistoryFile(TFilePath path, std::uintmax_t maxBytes = kSignalHistoryBytes);

    void Append(const TShownSignal& shown) noexcept override;
    std::optional<TFilePath> OpenableFile() noexcept override;

    const TFilePath& Path() const { return path_; }
    // Where the file goes when it is full: ".1" before the extension, so the desktop opens it as it does the file.
    TFilePath PreviousPath() const;

private:
    // Each step answers why it failed, or nullptr when it did its part.
    const char* Prepare();
    const char* CutTornTail();
    const char* RollOverIfFull(std::uintmax_t comingBytes);
    const char* WriteWhole(std::string_view text);
    void Report(const char* failure);

    TFilePath path_;
    std::uintmax_t maxBytes_;
    bool tailChecked_ = false;
    bool failing_ = false;
};

// The name of the history file in the program's data folder.
inline constexpr std::string_view kSignalHistoryFileName = "signals.csv";

// The user's signal history: signals.csv in the program's data folder (service/user_folders.h); a history that keeps
// nothing where the system names no such folder.
std::unique_ptr<TSignalHistory> UserSignalHistory();
