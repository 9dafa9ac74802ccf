// The few file operations the program does on its own files (its log, the signal history), on paths in the system's
// own form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

// A path as the system takes it: UTF-16 on Windows, bytes elsewhere. Kept as a plain string so that writing a file
// costs neither the file system library nor the streams, with the locale machinery both bring into the program.
using TFilePath = std::filesystem::path::string_type;

// Opens `path` to append bytes to it, made when missing; null when it cannot be opened.
std::FILE* OpenToAppend(const TFilePath& path);

// Opens `path` to read its bytes; null when it cannot be opened.
std::FILE* OpenToRead(const TFilePath& path);

// Writes `bytes` at the end of `path`, made when missing, handing them to the system at once rather than through a
// buffer that splits them; false when not all of them were written (a full disc stops a write part way, and the
// bytes it took stay: the caller cuts them off).
bool AppendBytes(const TFilePath& path, std::string_view bytes);

// Cuts the file to its first `size` bytes; false when it could not.
bool CutFileTo(const TFilePath& path, std::uintmax_t size);

// The size of the file, or none when there is no such file.
std::optional<std::uintmax_t> FileSize(const TFilePath& path);

// Puts `from` in the place of `to`, replacing a file there; false when it could not.
bool ReplaceFileWith(const TFilePath& from, const TFilePath& to);

// Cuts the file to no bytes; false when it could not.
bool EmptyFile(const TFilePath& path);

// Makes the folder that holds `path`, and every folder above it that is missing.
void MakeFoldersFor(const TFilePath& path);
