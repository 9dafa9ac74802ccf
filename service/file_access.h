// The few file operations the program does on its own files (its log), on paths in the system's own form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

// A path as the system takes it: UTF-16 on Windows, bytes elsewhere. Kept as a plain string so that writing a file
// costs neither the file system library nor the streams, with the locale machinery both bring into the program.
using TFilePath = std::filesystem::path::string_type;

// Opens `path` to append bytes to it, made when missing; null when it cannot be opened.
std::FILE* OpenToAppend(const TFilePath& path);

// The size of the file, or none when there is no such file.
std::optional<std::uintmax_t> FileSize(const TFilePath& path);

// Puts `from` in the place of `to`, replacing a file there; false when it could not.
bool ReplaceFileWith(const TFilePath& from, const TFilePath& to);

// Cuts the file to no bytes; false when it could not.
bool EmptyFile(const TFilePath& path);

// Makes the folder that holds `path`, and every folder above it that is missing.
void MakeFoldersFor(const TFilePath& path);
