// Builds small program files in memory, so that the program file reader is checked on files of known content.
#pragma once

#include "tests/program_files/pe_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnolite::programfiles {

// A built file and where its parts lie, for checks that damage them on purpose.
struct TBuiltImage {
    std::vector<std::uint8_t> Bytes;
    std::size_t PeHeaderOffset = 0;
    std::size_t ResourceRootOffset = 0;
};

// Lays out one section holding the import tables and the resource directory after the headers. The section's raw
// data ends the file, so every shorter prefix of the file cuts into it.
class TPeImageBuilder {
public:
    TPeImageBuilder(std::uint16_t machine, bool is64Bit);

    TPeImageBuilder& Subsystem(std::uint16_t subsystem);
    TPeImageBuilder& Import(std::string dll);
    TPeImageBuilder& DelayImport(std::string dll);
    TPeImageBuilder& Resource(TResource resource);

    TBuiltImage Build() const;

private:
    void PutImports(std::vector<std::uint8_t>& section, std::vector<std::uint8_t>& headers) const;
    void PutResources(std::vector<std::uint8_t>& section, std::vector<std::uint8_t>& headers,
                      std::size_t& rootOffset) const;
    std::size_t OptionalHeaderOffset() const { return kPeHeaderOffset + 24; }
    std::size_t DataDirectoryOffset(std::size_t index) const;

    static constexpr std::size_t kPeHeaderOffset = 0x40;
    static constexpr std::size_t kSectionRawOffset = 0x200;
    static constexpr std::uint32_t kSectionRva = 0x1000;

    std::uint16_t machine_;
    bool is64Bit_;
    std::uint16_t subsystem_ = kSubsystemWindowsGui;
    std::vector<std::string> imports_;
    std::vector<std::string> delayImports_;
    std::vector<TResource> resources_;
};

} // namespace varnolite::programfiles
