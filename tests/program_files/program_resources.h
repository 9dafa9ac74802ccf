// Compares the resources of a compiled resource file or a built program with the ones the program must carry.
#pragma once

#include "tests/program_files/pe_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace varnolite::programfiles {

// Every way `found` differs from what the program must carry: each committed asset under the name resource_names.h
// gives it, byte for byte; the icon group MAINICON whose images, put back together, are the committed icon file byte
// for byte; the manifest with id 1; one version record with id 1 whose fixed part holds the project's version; and
// nothing else. Empty when they agree.
std::vector<std::string> ProgramResourceDifferences(const std::vector<TResource>& found,
                                                    const std::filesystem::path& assetsDir);

// Contents of a file; empty when it cannot be read.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);

// A name from resource_names.h as a resource key.
TResourceKey NamedKey(const wchar_t* name);

} // namespace varnolite::programfiles
