// Reads what the checks of a built Windows program file look at: processor, subsystem, imported DLLs, resources.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnolite::programfiles {

// Numbers of the file header and the optional header that the checks compare against.
inline constexpr std::uint16_t kMachineI386 = 0x014C;
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kSubsystemWindowsGui = 2;

// A resource type or name: a number, or a text when Text is not empty.
struct TResourceKey {
    std::uint16_t Id = 0;
    std::u16string Text;

    friend bool operator==(const TResourceKey&, const TResourceKey&) = default;
};

// A readable form of a key for messages: "#24" for a number, the text itself otherwise (non-ASCII shown as '?').
std::string Describe(const TResourceKey& key);

// One resource: its type, name and language, and its bytes.
struct TResource {
    TResourceKey Type;
    TResourceKey Name;
    std::uint16_t Language = 0;
    std::vector<std::uint8_t> Bytes;
};

// A 32-bit (PE32) or 64-bit (PE32+) program file read from its bytes. Every offset the file gives is checked
// against the bytes, so a truncated or damaged file is refused with a reason instead of being read past its end.
class TPeFile {
public:
    // Reads a program file; gives nothing when the bytes are not a whole PE image, and then the reason in *whyNot.
    static std::optional<TPeFile> Read(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);

    // The processor the code is for (kMachineI386, kMachineAmd64, ...).
    std::uint16_t Machine() const { return machine_; }
    // The subsystem the loader starts the program in (kSubsystemWindowsGui for a windowed program).
    std::uint16_t Subsystem() const { return subsystem_; }
    // True for PE32+, the 64-bit form of the optional header.
    bool Is64Bit() const { return is64Bit_; }
    // The DLLs the program imports, at load time and delay-loaded, as the file spells them.
    const std::vector<std::string>& ImportedDlls() const { return importedDlls_; }
    // The functions imported by name at load time, as "dll!function" with the DLL as the file spells it.
    const std::vector<std::string>& ImportedFunctions() const { return importedFunctions_; }
    // Every resource, in the order of the file's resource directory.
    const std::vector<TResource>& Resources() const { return resources_; }

private:
    class TReader;

    std::uint16_t machine_ = 0;
    std::uint16_t subsystem_ = 0;
    bool is64Bit_ = false;
    std::vector<std::string> importedDlls_;
    std::vector<std::string> importedFunctions_;
    std::vector<TResource> resources_;
};

} // namespace varnolite::programfiles
