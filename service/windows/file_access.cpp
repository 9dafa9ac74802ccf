// The program's own file operations on Windows.
#include "service/file_access.h"

#include <windows.h>

std::FILE* OpenToAppend(const TFilePath& path) {
    return _wfopen(path.c_str(), L"ab");
}

std::FILE* OpenToRead(const TFilePath& path) {
    return _wfopen(path.c_str(), L"rb");
}

bool AppendBytes(const TFilePath& path, std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // The program's own files are far below 4 GiB, and so is any one write to them.
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
                       written == bytes.size();
    return CloseHandle(file) != FALSE && whole;
}

bool CutFileTo(const TFilePath& path, std::uintmax_t size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool cut = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) != FALSE && SetEndOfFile(file) != FALSE;
    return CloseHandle(file) != FALSE && cut;
}

std::optional<std::uintmax_t> FileSize(const TFilePath& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) {
        return std::nullopt;
    }
    return (static_cast<std::uintmax_t>(attributes.nFileSizeHigh) << 32U) | attributes.nFileSizeLow;
}

bool ReplaceFileWith(const TFilePath& from, const TFilePath& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool EmptyFile(const TFilePath& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

void MakeFoldersFor(const TFilePath& path) {
    // Each folder on the way, from the top (after the drive). A folder that exists, or cannot be made (the server
    // part of a network path), is passed over: making the file then tells.
    for (std::size_t separator = path.find_first_of(L"\\/", 3); separator != TFilePath::npos;
         separator = path.find_first_of(L"\\/", separator + 1)) {
        CreateDirectoryW(path.substr(0, separator).c_str(), nullptr);
    }
}
