// Reads what the checks of a built Windows program file look at: processor, subsystem, imported DLLs, resources.
#include "tests/program_files/pe_file.h"

#include <algorithm>
#include <array>

namespace varnolite::programfiles {

namespace {

// Indexes of the optional header's data directories.
constexpr std::uint32_t kImportDirectory = 1;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint32_t kDelayImportDirectory = 13;

constexpr std::uint32_t kHighBit = 0x80000000U;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kImportDescriptorSize = 20;
constexpr std::size_t kDelayDescriptorSize = 32;
constexpr std::size_t kDataEntrySize = 16;

// Why a file was refused; thrown inside the reader and turned into the reason Read gives.
struct TDamage {
    std::string Reason;
};

struct TSection {
    std::uint32_t VirtualAddress = 0;
    std::uint32_t VirtualSize = 0;
    std::uint32_t RawOffset = 0;
    std::uint32_t RawSize = 0;
};

struct TDataDirectory {
    std::uint32_t Rva = 0;
    std::uint32_t Size = 0;
};

} // namespace

std::string Describe(const TResourceKey& key) {
    if (key.Text.empty()) {
        return "#" + std::to_string(key.Id);
    }
    std::string text;
    for (const char16_t unit : key.Text) {
        text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return text;
}

// Walks one image; each read is bounded by the file's bytes, and each address by the raw data of its section.
class TPeFile::TReader {
public:
    explicit TReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void ReadInto(TPeFile& file) {
        if (U16(0) != 0x5A4D) {
            throw TDamage{"no MZ signature at the start"};
        }
        const std::size_t peHeader = U32(0x3C);
        if (U32(peHeader) != 0x00004550) {
            throw TDamage{"no PE signature where the DOS header points"};
        }
        const std::size_t fileHeader = peHeader + 4;
        file.machine_ = U16(fileHeader);
        const std::size_t sectionCount = U16(fileHeader + 2);
        const std::size_t optionalHeader = fileHeader + 20;
        const std::size_t optionalSize = U16(fileHeader + 16);
        ReadOptionalHeader(file, optionalHeader, optionalSize);
        ReadSections(optionalHeader + optionalSize, sectionCount);
        file.importedDlls_ = ImportedDlls();
        file.importedFunctions_ = ImportedFunctions(file.is64Bit_);
        resourceRoot_ = directories_[kResourceDirectory].Rva;
        file.resources_ = Resources();
    }

private:
    std::uint8_t Byte(std::size_t offset) const {
        if (offset >= bytes_.size()) {
            throw TDamage{"a field lies past the end of the file (offset " + std::to_string(offset) + ")"};
        }
        return bytes_[offset];
    }

    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(Byte(offset) | (Byte(offset + 1) << 8U));
    }

    std::uint32_t U32(std::size_t offset) const {
        return U16(offset) | (static_cast<std::uint32_t>(U16(offset + 2)) << 16U);
    }

    void ReadOptionalHeader(TPeFile& file, std::size_t header, std::size_t size) {
        const std::uint16_t magic = U16(header);
        if (magic != 0x010B && magic != 0x020B) {
            throw TDamage{"unknown optional header magic " + std::to_string(magic)};
        }
        file.is64Bit_ = magic == 0x020B;
        file.subsystem_ = U16(header + 68);
        const std::size_t countField = header + (file.is64Bit_ ? 108 : 92);
        const std::size_t count = std::min<std::size_t>(U32(countField), 16);
        if (countField + 4 + count * 8 > header + size) {
            throw TDamage{"the data directories run past the optional header"};
        }
        for (std::size_t index = 0; index < count; ++index) {
            directories_[index] = {U32(countField + 4 + index * 8), U32(countField + 8 + index * 8)};
        }
    }

    void ReadSections(std::size_t table, std::size_t count) {
        for (std::size_t index = 0; index < count; ++index) {
            const std::size_t entry = table + index * kSectionHeaderSize;
            TSection section{U32(entry + 12), U32(entry + 8), U32(entry + 20), U32(entry + 16)};
            if (std::size_t{section.RawOffset} + section.RawSize > bytes_.size()) {
                throw TDamage{"section " + std::to_string(index) + " runs past the end of the file"};
            }
            sections_.push_back(section);
        }
    }

    // File offset of an address whose `length` bytes all lie in the raw data of one section.
    std::size_t OffsetOf(std::uint64_t rva, std::uint64_t length) const {
        for (const TSection& section : sections_) {
            const std::uint64_t start = section.VirtualAddress;
            if (rva >= start && rva - start + length <= section.RawSize) {
                return static_cast<std::size_t>(section.RawOffset + (rva - start));
            }
        }
        throw TDamage{"address " + std::to_string(rva) + " (+" + std::to_string(length) +
                      " bytes) is not in the raw data of any section"};
    }

    std::uint32_t U32AtRva(std::uint64_t rva) const { return U32(OffsetOf(rva, 4)); }
    std::uint16_t U16AtRva(std::uint64_t rva) const { return U16(OffsetOf(rva, 2)); }

    // Zero-terminated 8-bit text; the terminator must lie in the same section as the text.
    std::string TextAtRva(std::uint32_t rva) const {
        std::string text;
        for (std::uint64_t at = rva;; ++at) {
            const std::uint8_t byte = Byte(OffsetOf(at, 1));
            if (byte == 0) {
                return text;
            }
            text.push_back(static_cast<char>(byte));
        }
    }

    std::vector<std::string> ImportedDlls() const {
        std::vector<std::string> names;
        const TDataDirectory imports = directories_[kImportDirectory];
        for (std::uint64_t at = imports.Rva; imports.Rva != 0; at += kImportDescriptorSize) {
            const std::uint32_t nameRva = U32AtRva(at + 12);
            if (nameRva == 0) {
                break;
            }
            names.push_back(TextAtRva(nameRva));
        }
        const TDataDirectory delayed = directories_[kDelayImportDirectory];
        for (std::uint64_t at = delayed.Rva; delayed.Rva != 0; at += kDelayDescriptorSize) {
            const std::uint32_t nameRva = U32AtRva(at + 4);
            if (nameRva == 0) {
                break;
            }
            names.push_back(TextAtRva(nameRva));
        }
        return names;
    }

    // The functions imported by name at load time, as "dll!function"; a table the file lacks gives none.
    std::vector<std::string> ImportedFunctions(bool is64Bit) const {
        std::vector<std::string> names;
        const TDataDirectory imports = directories_[kImportDirectory];
        const std::uint64_t entrySize = is64Bit ? 8 : 4;
        const std::uint64_t byOrdinal = is64Bit ? (std::uint64_t{1} << 63U) : kHighBit;
        for (std::uint64_t at = imports.Rva; imports.Rva != 0; at += kImportDescriptorSize) {
            const std::uint32_t nameRva = U32AtRva(at + 12);
            if (nameRva == 0) {
                break;
            }
            const std::string dll = TextAtRva(nameRva);
            // The lookup table when the file has one, else the address table, which holds the same before loading.
            const std::uint32_t table = U32AtRva(at) != 0 ? U32AtRva(at) : U32AtRva(at + 16);
            for (std::uint64_t entry = table; table != 0; entry += entrySize) {
                const std::uint64_t value =
                    is64Bit ? U32AtRva(entry) | (std::uint64_t{U32AtRva(entry + 4)} << 32U) : U32AtRva(entry);
                if (value == 0) {
                    break;
                }
                if ((value & byOrdinal) == 0) {
                    // A hint of two bytes, then the name.
                    names.push_back(dll + "!" + TextAtRva(static_cast<std::uint32_t>(value) + 2));
                }
            }
        }
        return names;
    }

    // One directory entry: its key, and where its subdirectory or data entry lies from the resource root.
    struct TEntry {
        TResourceKey Key;
        bool Directory = false;
        std::uint32_t Target = 0;
    };

    std::vector<TEntry> Entries(std::uint32_t directoryOffset) const {
        const std::uint64_t directory = std::uint64_t{resourceRoot_} + directoryOffset;
        const std::size_t count = std::size_t{U16AtRva(directory + 12)} + U16AtRva(directory + 14);
        std::vector<TEntry> entries;
        for (std::size_t index = 0; index < count; ++index) {
            const std::uint64_t entry = directory + 16 + index * 8;
            const std::uint32_t name = U32AtRva(entry);
            const std::uint32_t target = U32AtRva(entry + 4);
            TEntry read{{}, (target & kHighBit) != 0, target & ~kHighBit};
            if ((name & kHighBit) != 0) {
                read.Key.Text = NameAt(name & ~kHighBit);
            } else {
                read.Key.Id = static_cast<std::uint16_t>(name);
            }
            entries.push_back(std::move(read));
        }
        return entries;
    }

    // A resource name: a 16-bit count of UTF-16 units, then the units.
    std::u16string NameAt(std::uint32_t offset) const {
        const std::uint64_t at = std::uint64_t{resourceRoot_} + offset;
        const std::size_t length = U16AtRva(at);
        const std::size_t first = OffsetOf(at + 2, length * 2);
        std::u16string name;
        for (std::size_t unit = 0; unit < length; ++unit) {
            name.push_back(static_cast<char16_t>(U16(first + unit * 2)));
        }
        return name;
    }

    // The three levels are type, name and language; the walk never goes deeper, so a directory that points back at
    // one of its parents ends as damage instead of a loop. Directories shared between branches could multiply the
    // resources far beyond the file; in a sound file no two resources share bytes, so more than the file holds is
    // damage too.
    std::vector<TResource> Resources() const {
        std::vector<TResource> resources;
        if (resourceRoot_ == 0) {
            return resources;
        }
        std::size_t total = 0;
        for (const TEntry& type : Entries(0)) {
            for (const TEntry& name : Entries(Subdirectory(type))) {
                for (const TEntry& language : Entries(Subdirectory(name))) {
                    resources.push_back({type.Key, name.Key, language.Key.Id, DataOf(language)});
                    total += resources.back().Bytes.size() + kDataEntrySize;
                    if (total > bytes_.size()) {
                        throw TDamage{"the resource directory lists more data than the file holds"};
                    }
                }
            }
        }
        return resources;
    }

    static std::uint32_t Subdirectory(const TEntry& entry) {
        if (!entry.Directory) {
            throw TDamage{"resource " + Describe(entry.Key) + " has data where a directory belongs"};
        }
        return entry.Target;
    }

    std::vector<std::uint8_t> DataOf(const TEntry& language) const {
        if (language.Directory) {
            throw TDamage{"resource language " + Describe(language.Key) + " has a directory where data belongs"};
        }
        const std::uint64_t entry = std::uint64_t{resourceRoot_} + language.Target;
        const std::uint32_t rva = U32AtRva(entry);
        const std::uint32_t size = U32AtRva(entry + 4);
        const std::size_t offset = OffsetOf(rva, size);
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
        return {first, first + size};
    }

    std::span<const std::uint8_t> bytes_;
    std::array<TDataDirectory, 16> directories_{};
    std::vector<TSection> sections_;
    std::uint32_t resourceRoot_ = 0;
};

std::optional<TPeFile> TPeFile::Read(std::span<const std::uint8_t> bytes, std::string* whyNot) {
    TPeFile file;
    try {
        TReader(bytes).ReadInto(file);
    } catch (const TDamage& damage) {
        if (whyNot != nullptr) {
            *whyNot = damage.Reason;
        }
        return std::nullopt;
    }
    return file;
}

} // namespace varnolite::programfiles
