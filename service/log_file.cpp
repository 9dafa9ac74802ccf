// A log file of bounded size that rolls over to one previous file.
#include "service/log_file.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// "2026-12-18 07:30:01Z": UTC, so that lines compare across a change of the clock's zone.
std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(now - day);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return stamp;
}

// `text` cut to at most `size` bytes, never inside a UTF-8 character.
std::string_view CutToBytes(std::string_view text, std::size_t size) {
    if (text.size() <= size) {
        return text;
    }
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & kContinuationMask) == kContinuation) {
        --size;
    }
    return text.substr(0, size);
}

} // namespace

TLogFile::TLogFile(TFilePath path, std::uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

TFilePath TLogFile::PreviousPath() const {
    TFilePath previous = path_;
    for (const char letter : std::string_view(".1")) {
        previous.push_back(static_cast<TFilePath::value_type>(letter));
    }
    return previous;
}

void TLogFile::Append(std::string_view line) noexcept {
    try {
        std::string text = UtcStamp() + " ";
        // The line break is kept even when the line is cut, so that the next line starts on a line of its own.
        const std::size_t room =
            maxBytes_ > text.size() + 1 ? static_cast<std::size_t>(maxBytes_) - text.size() - 1 : 0;
        text.append(CutToBytes(line, room)).push_back('\n');
        const std::lock_guard lock(mutex_);
        RollOverIfFull(text.size());
        Write(text);
    } catch (...) {
        // A line that could not be made or written is lost; the program goes on as if it had been.
    }
}

void TLogFile::RollOverIfFull(std::uintmax_t comingBytes) const {
    const std::optional<std::uintmax_t> size = FileSize(path_);
    if (!size || *size == 0 || *size + comingBytes <= maxBytes_) {
        return;
    }
    if (!ReplaceFileWith(path_, PreviousPath())) {
        // The file could not be moved aside (another program holds it): it starts over rather than grow unbounded.
        EmptyFile(path_);
    }
}

void TLogFile::Write(std::string_view text) const {
    std::FILE* file = OpenToAppend(path_);
    if (file == nullptr) {
        MakeFoldersFor(path_);
        file = OpenToAppend(path_);
    }
    if (file != nullptr) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}
