// The signal history kept as a CSV file.
#include "service/signal_history_file.h"

#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/user_folders.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kHeading = "time,pair,criterion1,criterion2,criterion3,criterion4,signal,changed\n";

std::string Utf8(const std::u16string& text) {
    std::string bytes;
    for (const char16_t c : text) {
        bytes += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return bytes;
}

std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(now - day);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02uT%02d:%02d:%02d+00:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return stamp;
}

std::string Line(const TShownSignal& shown) {
    std::string line = UtcStamp();
    line.append(",").append(Utf8(shown.Pair));
    for (const bool met : shown.Criteria) {
        line.append(met ? ",1" : ",0");
    }
    line.append(",").append(Utf8(shown.Signal)).append(shown.Changed ? ",1\n" : ",0\n");
    return line;
}

bool WriteWhole(const TFilePath& path, std::string_view text) {
    std::FILE* file = OpenToAppend(path);
    if (file == nullptr) {
        MakeFoldersFor(path);
        file = OpenToAppend(path);
    }
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

TSignalHistoryFile::TSignalHistoryFile(TFilePath path) : path_(std::move(path)) {}

void TSignalHistoryFile::Append(const TShownSignal& shown) noexcept {
    try {
        if (!OpenableFile() || !WriteWhole(path_, Line(shown))) {
            WriteLogLine(kShellLogCategory, "the signal history could not be written");
        }
    } catch (...) {
        WriteLogLine(kShellLogCategory, "the signal history could not be written");
    }
}

std::optional<TFilePath> TSignalHistoryFile::OpenableFile() noexcept {
    try {
        if (path_.empty()) {
            return std::nullopt;
        }
        const std::optional<std::uintmax_t> size = FileSize(path_);
        if ((!size || *size == 0) && !WriteWhole(path_, kHeading)) {
            return std::nullopt;
        }
        return path_;
    } catch (...) {
        return std::nullopt;
    }
}

std::unique_ptr<TSignalHistory> UserSignalHistory() {
    return std::make_unique<TSignalHistoryFile>(ProgramFile(TUserFolder::Data, kSignalHistoryFileName));
}
