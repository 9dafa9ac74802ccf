// A log file of bounded size that the program appends its log lines to, for a user who has no console to read them.
#pragma once

#include "service/file_access.h"

#include <cstdint>
#include <mutex>
#include <string_view>

// Appends time-stamped lines to one file and keeps it under a size bound: when the next line would take the file past
// the bound, the file becomes the previous one (its name with ".1" added, replacing any older one) and a new file
// starts. So the two files together never take more than twice the bound. The folder is made when the first line is
// written. Writing is best effort: a line that cannot be written (no folder, a full disc, a file held by another
// program) is lost without a word, and nothing the program does depends on it. Lines may come from any thread.
class TLogFile {
public:
    TLogFile(TFilePath path, std::uintmax_t maxBytes);

    // Appends "<UTC time> <line>" and a line break. A line longer than the bound is cut to fit it.
    void Append(std::string_view line) noexcept;

    const TFilePath& Path() const { return path_; }
    // Where the file goes when it is full.
    TFilePath PreviousPath() const;

private:
    void RollOverIfFull(std::uintmax_t comingBytes) const;
    void Write(std::string_view text) const;

    TFilePath path_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
};

// The bound of the program's log file: thousands of lines, and small beside anything on a disc.
inline constexpr std::uintmax_t kLogFileBytes = 256 * 1024;

// The name of the program's log file in its folder.
inline constexpr std::string_view kLogFileName = "varnolite.log";

// The categories of the program's log lines: the service client's fetch reports, and the program's own troubles
// (a message shown, a sound that would not load, an exception at a system call).
inline constexpr char kServiceLogCategory[] = "varnolite.service";
inline constexpr char kShellLogCategory[] = "varnolite.shell";
