// The program's log on Windows: standard error where there is one, and the debugger's output.
#include "win32/program_log.h"

#include "service/fetch_report.h"
#include "win32/windows_api.h"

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

} // namespace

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
    OutputDebugStringA(line.c_str());
}

void InstallServiceLog() {
    SetFetchReporter([](const TFetchReport& report) {
        WriteLog("varnolite.service", std::string_view(ServiceQueryLogLine(report)));
    });
}
