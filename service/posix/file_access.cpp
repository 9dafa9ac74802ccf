// The program's own file operations on a POSIX system.
#include "service/file_access.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenToAppend(const TFilePath& path) {
    return std::fopen(path.c_str(), "ab");
}

std::FILE* OpenToRead(const TFilePath& path) {
    return std::fopen(path.c_str(), "rb");
}

bool AppendBytes(const TFilePath& path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    // A write the system cut short (a signal, a size limit reached part way) goes on from where it stopped, until
    // the system refuses the rest.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return ::close(file) == 0 && done == bytes.size();
}

bool CutFileTo(const TFilePath& path, std::uintmax_t size) {
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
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
