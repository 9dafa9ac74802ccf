// The signal history kept as a CSV file: whole lines only, under a size bound.
#include "service/signal_history_file.h"

#include "service/local_time_stamp.h"
#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/signal_history_line.h"
#include "service/user_folders.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The length of the file's whole records: up to the last line break outside a quoted field (a field may hold a line
// break of its own); none when the file cannot be read.
std::optional<std::uintmax_t> WholeRecordsLength(const TFilePath& path) {
    std::FILE* file = OpenToRead(path);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::uintmax_t read = 0;
    std::uintmax_t wholeLength = 0;
    bool quoted = false;
    char chunk[16 * 1024];
    for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, file)) > 0; read += count) {
        for (std::size_t i = 0; i < count; ++i) {
            // A doubled quote inside a quoted field turns the state twice, leaving it as it was.
            if (chunk[i] == '"') {
                quoted = !quoted;
            } else if (chunk[i] == '\n' && !quoted) {
                wholeLength = read + i + 1;
            }
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? std::nullopt : std::optional(wholeLength);
}

} // namespace

TSignalHistoryFile::TSignalHistoryFile(TFilePath path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

TFilePath TSignalHistoryFile::PreviousPath() const {
    const std::size_t name = path_.find_last_of(TFilePath{'/', '\\'});
    std::size_t extension = path_.rfind('.');
    if (extension == TFilePath::npos || (name != TFilePath::npos && extension < name)) {
        extension = path_.size();
    }
    return path_.substr(0, extension) + TFilePath{'.', '1'} + path_.substr(extension);
}

void TSignalHistoryFile::Append(const TShownSignal& shown) noexcept {
    try {
        const std::string line =
            SignalHistoryLine(IsoLocalTime(LocalClockFieldsAt(std::chrono::system_clock::now())), shown);
        const char* failure = Prepare();
        if (failure == nullptr) {
            // A file that cannot be moved aside still takes the line: the history goes on, past its bound.
            failure = RollOverIfFull(line.size());
            const char* written = Prepare();
            written = written != nullptr ? written : WriteWhole(line);
            failure = written != nullptr ? written : failure;
        }
        Report(failure);
    } catch (...) {
        Report("the line could not be made");
    }
}

std::optional<TFilePath> TSignalHistoryFile::OpenableFile() noexcept {
    try {
        // The caller tells the user when there is no file; a log line here would say it twice.
        return Prepare() == nullptr ? std::optional(path_) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

const char* TSignalHistoryFile::Prepare() {
    if (path_.empty()) {
        return "the system names no folder for it";
    }
    if (const char* failure = CutTornTail()) {
        return failure;
    }
    const std::optional<std::uintmax_t> size = FileSize(path_);
    if (size && *size > 0) {
        return nullptr;
    }
    if (!size) {
        MakeFoldersFor(path_);
    }
    return WriteWhole(kSignalHistoryHeading);
}

const char* TSignalHistoryFile::CutTornTail() {
    if (tailChecked_) {
        return nullptr;
    }
    const std::optional<std::uintmax_t> size = FileSize(path_);
    if (size && *size > 0) {
        const std::optional<std::uintmax_t> whole = WholeRecordsLength(path_);
        if (!whole) {
            return "the file could not be read";
        }
        if (*whole < *size && !CutFileTo(path_, *whole)) {
            return "a broken last line could not be cut off";
        }
    }
    tailChecked_ = true;
    return nullptr;
}

const char* TSignalHistoryFile::RollOverIfFull(std::uintmax_t comingBytes) {
    const std::uintmax_t size = FileSize(path_).value_or(0);
    // A file of its heading alone is not moved aside, whatever the bound: the line would not fit a new one either.
    if (size <= kSignalHistoryHeading.size() || size + comingBytes <= maxBytes_) {
        return nullptr;
    }
    return ReplaceFileWith(path_, PreviousPath()) ? nullptr : "the full file could not be moved aside";
}

const char* TSignalHistoryFile::WriteWhole(std::string_view text) {
    const std::uintmax_t before = FileSize(path_).value_or(0);
    if (AppendBytes(path_, text)) {
        return nullptr;
    }
    const std::optional<std::uintmax_t> after = FileSize(path_);
    if (!after) {
        return "the file could not be made";
    }
    if (*after > before && !CutFileTo(path_, before)) {
        // The part stays until the next start's check of the tail cuts it off.
        tailChecked_ = false;
        return "the disc took part of a line, which could not be cut off";
    }
    return "the disc did not take the line";
}

void TSignalHistoryFile::Report(const char* failure) {
    if (failure != nullptr && !failing_) {
        WriteLogLine(kShellLogCategory, std::string("the signal history could not be written: ") + failure);
    }
    failing_ = failure != nullptr;
}

std::unique_ptr<TSignalHistory> UserSignalHistory() {
    const TFilePath path = ProgramFile(TUserFolder::Data, kSignalHistoryFileName);
    if (path.empty()) {
        return std::make_unique<TNoSignalHistory>();
    }
    return std::make_unique<TSignalHistoryFile>(path, kSignalHistoryBytes);
}
