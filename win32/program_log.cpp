// The program's log on Windows: standard error where there is one, the debugger's output and the log file.
#include "win32/program_log.h"

#include "service/fetch_report.h"
#include "service/log_file.h"
#include "service/log_sink.h"
#include "service/user_folders.h"
#include "win32/windows_api.h"

#include <memory>
#include <string>

namespace {

std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int wideLength = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, bytes.data(), length, nullptr, nullptr);
    }
    return bytes;
}

std::wstring Wide(std::string_view utf8Text) {
    if (utf8Text.empty()) {
        return {};
    }
    const int byteLength = static_cast<int>(utf8Text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), byteLength, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), byteLength, text.data(), length);
    }
    return text;
}

// The program's log file, made at the first line; none where there is no folder for it.
TLogFile* ProgramLogFile() {
    static const std::unique_ptr<TLogFile> file = [] {
        const TFilePath path = ProgramLogFilePath();
        return path.empty() ? nullptr : std::make_unique<TLogFile>(path, kLogFileBytes);
    }();
    return file.get();
}

} // namespace

TFilePath ProgramLogFilePath() {
    return ProgramFile(TUserFolder::State, kLogFileName);
}

void WriteLog(std::string_view category, std::wstring_view text) {
    WriteLog(category, std::string_view(Utf8(text)));
}

void WriteLog(std::string_view category, std::string_view utf8Text) {
    const std::string line = std::string(category) + ": " + std::string(utf8Text) + "\n";
    HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(standardError, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    // The narrow debug output reads the text in the system's code page, not UTF-8: the wide one gets it whole.
    OutputDebugStringW(Wide(line).c_str());
    if (TLogFile* file = ProgramLogFile()) {
        file->Append(std::string_view(line).substr(0, line.size() - 1));
    }
}

void InstallServiceLog() {
    SetFetchReporter([](const TFetchReport& report) {
        WriteLog(kServiceLogCategory, std::string_view(ServiceQueryLogLine(report)));
    });
    SetLogSink([](std::string_view category, std::string_view utf8Line) { WriteLog(category, utf8Line); });
}
