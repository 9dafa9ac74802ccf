// A DLL of the system folder, opened at run time rather than imported, with its functions looked up by name.
#include "service/system_library.h"

#include <string>
#include <windows.h>

namespace {

// The full path of `name` in the system folder (for a 32-bit program on 64-bit Windows, the folder the system
// redirects that one to); empty when the folder cannot be read.
std::wstring SystemFolderPath(const char* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    std::wstring path(folder, length);
    path += L'\\';
    // The names are the program's own ASCII constants.
    for (const char* letter = name; *letter != '\0'; ++letter) {
        path += static_cast<wchar_t>(static_cast<unsigned char>(*letter));
    }
    return path;
}

} // namespace

TSystemLibrary::TSystemLibrary(const char* name) : name_(name) {
    const std::wstring path = SystemFolderPath(name);
    // Given a full path, the loader looks nowhere else for the DLL, and with the altered search path it looks for the
    // DLL's own imports in its folder first.
    HMODULE module = path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        error_ = name_ + " could not be loaded from the system folder (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    handle_ = static_cast<void*>(module);
}

bool TSystemLibrary::Opened() const {
    return handle_ != nullptr;
}

const std::string& TSystemLibrary::Error() const {
    return error_;
}

void TSystemLibrary::Close() {
    if (handle_ != nullptr) {
        FreeLibrary(static_cast<HMODULE>(handle_));
        handle_ = nullptr;
    }
}

void* TSystemLibrary::Symbol(const char* name) {
    void* symbol =
        handle_ != nullptr ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)) : nullptr;
    if (symbol == nullptr && error_.empty()) {
        error_ = name_ + " lacks " + name;
    }
    return symbol;
}
