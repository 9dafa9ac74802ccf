// The program's folder on Windows: its own folder in the user's local application data folder.
#include "service/user_folders.h"

#include "varnolite_identity.h"

#include <shlobj.h>
#include <windows.h>

namespace {

// The user's local application data folder, or an empty path where the system names none.
TFilePath LocalApplicationDataFolder() {
    PWSTR folder = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder);
    TFilePath path;
    if (SUCCEEDED(found) && folder != nullptr) {
        path = folder;
    }
    // The buffer is the caller's to free whether the call succeeded or not.
    CoTaskMemFree(folder);
    return path;
}

} // namespace

TFilePath ProgramFolder(TUserFolder /*kind*/) {
    const TFilePath folder = LocalApplicationDataFolder();
    return folder.empty() ? folder : folder + L"\\" VARNOLITE_DISPLAY_NAME;
}

TFilePath ProgramFile(TUserFolder kind, std::string_view name) {
    const TFilePath folder = ProgramFolder(kind);
    if (folder.empty()) {
        return folder;
    }
    // The program's file names are ASCII.
    return folder + L"\\" + TFilePath(name.begin(), name.end());
}
