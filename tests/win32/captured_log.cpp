// The log capture of the Windows tests: standard error goes to a temporary file that is deleted when closed.
#include "tests/win32/captured_log.h"

#include <stdexcept>

namespace {

HANDLE TemporaryFile() {
    wchar_t folder[MAX_PATH + 1]{};
    wchar_t path[MAX_PATH + 1]{};
    if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"log", 0, path) == 0) {
        throw std::runtime_error("no temporary file for the log");
    }
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("the log's temporary file cannot be opened");
    }
    return file;
}

} // namespace

TCapturedLog::TCapturedLog() : previous_(GetStdHandle(STD_ERROR_HANDLE)), file_(TemporaryFile()) {
    SetStdHandle(STD_ERROR_HANDLE, file_);
}

TCapturedLog::~TCapturedLog() {
    SetStdHandle(STD_ERROR_HANDLE, previous_);
    CloseHandle(file_);
}

std::string TCapturedLog::Text() const {
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    OVERLAPPED fromStart{};
    // Reads from the start whatever the file position the writes left behind.
    for (DWORD offset = 0;; offset += read) {
        fromStart.Offset = offset;
        if (!ReadFile(file_, chunk, sizeof chunk, &read, &fromStart) || read == 0) {
            return text;
        }
        text.append(chunk, read);
    }
}
