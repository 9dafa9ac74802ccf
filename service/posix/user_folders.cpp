// The program's folders on a POSIX desktop: the XDG base directories.
#include "service/user_folders.h"

#include <cstdlib>
#include <string>

namespace {

// The folder an environment variable names, if it holds an absolute path; the base directory rules ignore others.
std::string AbsoluteFolderOf(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

TFilePath ProgramFolder(TUserFolder kind) {
    const bool data = kind == TUserFolder::Data;
    std::string base = AbsoluteFolderOf(data ? "XDG_DATA_HOME" : "XDG_STATE_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteFolderOf("HOME");
        if (home.empty()) {
            return {};
        }
        base = home + (data ? "/.local/share" : "/.local/state");
    }
    return base + "/varnolite";
}

TFilePath ProgramFile(TUserFolder kind, std::string_view name) {
    const TFilePath folder = ProgramFolder(kind);
    return folder.empty() ? folder : folder + "/" + std::string(name);
}
