// The program's own file operations on a POSIX system.
#include "service/file_access.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenToAppend(const TFilePath& path) {
    return std::fopen(path.c_str(), "ab");
}

std::optional<std::uintmax_t> FileSize(const TFilePath& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(status.st_size);
}

bool ReplaceFileWith(const TFilePath& from, const TFilePath& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool EmptyFile(const TFilePath& path) {
    return ::truncate(path.c_str(), 0) == 0;
}

void MakeFoldersFor(const TFilePath& path) {
    // Each folder on the way, from the top.
    for (std::size_t slash = path.find('/', 1); slash != TFilePath::npos; slash = path.find('/', slash + 1)) {
        // A folder that exists, or cannot be made, is passed over: making the file then tells.
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}
