// Builds small program files in memory, so that the program file reader is checked on files of known content.
#include "tests/program_files/pe_image_builder.h"

#include <algorithm>

namespace varnolite::programfiles {

namespace {

// Assembles a small PE image from what the chained setters collected. Build fills a header block
// of fixed size, lets PutImports and then PutResources append to one section buffer, and joins the
// two. That order matters: the import tables must start the section, the resource root begins
// where they end, and the section header needs the final size. Positions are counted from the
// section start, from the resource root, or as addresses, which are section offsets plus
// kSectionRva.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t value) {
    if (bytes.size() < offset + 2) {
        bytes.resize(offset + 2);
    }
    // Low byte first; bits above the sixteenth are dropped, so 0x12345 is stored as 45 23.
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8U);
}

// Writes the low half first, so 0x00004550 becomes 50 45 00 00, and grows the buffer if needed
// through Put16.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t value) {
    Put16(bytes, offset, value & 0xFFFFU);
    Put16(bytes, offset + 2, (value >> 16U) & 0xFFFFU);
}

void PutText(std::vector<std::uint8_t>& bytes, std::size_t offset, const std::string& text) {
    // Room is made for the text and its terminator first, since std::copy does not enlarge the
    // buffer.
    if (bytes.size() < offset + text.size() + 1) {
        bytes.resize(offset + text.size() + 1);
    }
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    bytes[offset + text.size()] = 0;
}

// Rounds up to a multiple of four: 158 gives 160, and 160 stays 160.
std::size_t AlignedTo4(std::size_t offset) {
    return (offset + 3) / 4 * 4;
}

// In a resource entry this bit marks the first field as the offset of a text and the second as the
// offset of a subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000U;

} // namespace

TPeImageBuilder::TPeImageBuilder(std::uint16_t machine, bool is64Bit) : machine_(machine), is64Bit_(is64Bit) {}

TPeImageBuilder& TPeImageBuilder::Subsystem(std::uint16_t subsystem) {
    subsystem_ = subsystem;
    return *this;
}

TPeImageBuilder& TPeImageBuilder::Import(std::string dll) {
    imports_.push_back(std::move(dll));
    return *this;
}

TPeImageBuilder& TPeImageBuilder::DelayImport(std::string dll) {
    delayImports_.push_back(std::move(dll));
    return *this;
}

TPeImageBuilder& TPeImageBuilder::Resource(TResource resource) {
    resources_.push_back(std::move(resource));
    return *this;
}

// The directories follow the 4-byte count at 92 or 108, hence 96 or 112. In a 32-bit image entry 1
// lies at 88 + 96 + 8 = 192.
std::size_t TPeImageBuilder::DataDirectoryOffset(std::size_t index) const {
    return OptionalHeaderOffset() + (is64Bit_ ? 112 : 96) + index * 8;
}

TBuiltImage TPeImageBuilder::Build() const {
    // The block must keep exactly this size, because the section is appended at its end. The
    // furthest header write stays below 88 + 240 + 40 = 368, so the helpers do not grow it.
    std::vector<std::uint8_t> headers(kSectionRawOffset, 0);
    headers[0] = 'M';
    headers[1] = 'Z';
    Put32(headers, 0x3C, kPeHeaderOffset);
    Put32(headers, kPeHeaderOffset, 0x00004550);
    // The fixed fields plus sixteen directories of 8 bytes: 112 + 128 = 240, or 96 + 128 = 224.
    // The reader adds this size to find the section table.
    const std::size_t optionalSize = is64Bit_ ? 240 : 224;
    Put16(headers, kPeHeaderOffset + 4, machine_);
    Put16(headers, kPeHeaderOffset + 6, 1);
    Put16(headers, kPeHeaderOffset + 20, optionalSize);
    Put16(headers, OptionalHeaderOffset(), is64Bit_ ? 0x020B : 0x010B);
    Put16(headers, OptionalHeaderOffset() + 68, subsystem_);
    Put32(headers, DataDirectoryOffset(0) - 4, 16);

    std::vector<std::uint8_t> section;
    PutImports(section, headers);
    TBuiltImage image;
    PutResources(section, headers, image.ResourceRootOffset);
    // PutResources gives the root within the section; adding the raw offset turns it into a file
    // offset.
    image.ResourceRootOffset += kSectionRawOffset;
    image.PeHeaderOffset = kPeHeaderOffset;

    const std::size_t sectionHeader = OptionalHeaderOffset() + optionalSize;
    PutText(headers, sectionHeader, ".rdata");
    // Taken only now, when both tables are complete; an earlier size would leave later bytes
    // outside the section.
    Put32(headers, sectionHeader + 8, section.size());
    Put32(headers, sectionHeader + 12, kSectionRva);
    Put32(headers, sectionHeader + 16, section.size());
    Put32(headers, sectionHeader + 20, kSectionRawOffset);

    image.Bytes = headers;
    image.Bytes.insert(image.Bytes.end(), section.begin(), section.end());
    return image;
}

// Descriptors first, each list closed by an empty one, then the names.
void TPeImageBuilder::PutImports(std::vector<std::uint8_t>& section, std::vector<std::uint8_t>& headers) const {
    // Relies on the section still being empty when PutImports is called.
    const std::size_t imports = 0;
    const std::size_t delayed = (imports_.size() + 1) * 20;
    std::size_t names = delayed + (delayImports_.size() + 1) * 32;
    // The zero fill also forms the closing descriptors. With two imports and one delayed DLL, the
    // delay table starts at 60 and the names at 60 + 64 = 124.
    section.resize(names, 0);
    for (std::size_t index = 0; index < imports_.size(); ++index) {
        // The name field holds an address, not a file offset: a name at 124 is written as 0x107C.
        Put32(section, imports + index * 20 + 12, kSectionRva + names);
        PutText(section, names, imports_[index]);
        names += imports_[index].size() + 1;
    }
    for (std::size_t index = 0; index < delayImports_.size(); ++index) {
        Put32(section, delayed + index * 32, 1);
        Put32(section, delayed + index * 32 + 4, kSectionRva + names);
        PutText(section, names, delayImports_[index]);
        names += delayImports_[index].size() + 1;
    }
    // Without DLLs the directory entry stays zero, and the reader skips the table.
    if (!imports_.empty()) {
        Put32(headers, DataDirectoryOffset(1), kSectionRva + imports);
    }
    if (!delayImports_.empty()) {
        Put32(headers, DataDirectoryOffset(13), kSectionRva + delayed);
    }
    section.resize(AlignedTo4(section.size()), 0);
}

// Each resource gets its own branch: a type entry in the root, a name directory and a language directory of one
// entry each, and a data entry. Texts follow the directories and the data follows the texts.
void TPeImageBuilder::PutResources(std::vector<std::uint8_t>& section, std::vector<std::uint8_t>& headers,
                                   std::size_t& rootOffset) const {
    // Set even without resources; it is then the end of the section.
    rootOffset = section.size();
    if (resources_.empty()) {
        return;
    }
    // Pointers let this const method reorder the resources without copying their bytes or touching
    // resources_.
    std::vector<const TResource*> ordered;
    for (const TResource& resource : resources_) {
        ordered.push_back(&resource);
    }
    // A directory lists its named entries before its numbered ones.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TResource* a, const TResource* b) {
        // Numbered types are not sorted by number; the stable sort leaves them as they were added.
        return !a->Type.Text.empty() && b->Type.Text.empty();
    });
    const std::size_t count = ordered.size();
    const std::size_t branches = 16 + count * 8;
    // Two directories, each a 16-byte header with one 8-byte entry, then a 16-byte data entry.
    const std::size_t branchSize = 24 + 24 + 16;
    std::size_t free = branches + count * branchSize;
    // Gives the value for an entry's first field. A text is also stored at free, which then moves
    // on, so each call for a named key uses up space. With three resources free starts at 40 + 3 *
    // 64 = 232; WAV takes 2 + 6 bytes there and free becomes 240.
    auto key = [&](const TResourceKey& resourceKey) -> std::size_t {
        if (resourceKey.Text.empty()) {
            return resourceKey.Id;
        }
        const std::size_t at = free;
        Put16(section, rootOffset + at, resourceKey.Text.size());
        for (std::size_t unit = 0; unit < resourceKey.Text.size(); ++unit) {
            Put16(section, rootOffset + at + 2 + unit * 2, resourceKey.Text[unit]);
        }
        free = AlignedTo4(at + 2 + resourceKey.Text.size() * 2);
        return kHighBit | at;
    };
    // Reserves all directories before any text or data is written, so that appended bytes cannot
    // land in them.
    section.resize(rootOffset + free, 0);
    const auto namedTypes = std::count_if(ordered.begin(), ordered.end(),
                                          [](const TResource* resource) { return !resource->Type.Text.empty(); });
    Put16(section, rootOffset + 12, static_cast<std::size_t>(namedTypes));
    Put16(section, rootOffset + 14, count - static_cast<std::size_t>(namedTypes));
    for (std::size_t index = 0; index < count; ++index) {
        const TResource& resource = *ordered[index];
        const std::size_t names = branches + index * branchSize;
        const std::size_t languages = names + 24;
        const std::size_t data = languages + 24;
        Put32(section, rootOffset + 16 + index * 8, key(resource.Type));
        Put32(section, rootOffset + 20 + index * 8, kHighBit | names);
        Put16(section, rootOffset + names + (resource.Name.Text.empty() ? 14 : 12), 1);
        Put32(section, rootOffset + names + 16, key(resource.Name));
        Put32(section, rootOffset + names + 20, kHighBit | languages);
        Put16(section, rootOffset + languages + 14, 1);
        Put32(section, rootOffset + languages + 16, resource.Language);
        // Without the high bit, the target is a data entry and not another directory.
        Put32(section, rootOffset + languages + 20, data);
        const std::size_t bytesAt = AlignedTo4(std::max(free, section.size() - rootOffset));
        // Pads so that the section ends exactly where the bytes are to start. In the sample,
        // AUDIO1 ends at 254 from the root and its data starts at 256.
        section.resize(rootOffset + bytesAt, 0);
        section.insert(section.end(), resource.Bytes.begin(), resource.Bytes.end());
        // Unlike the offsets in directory entries, this is an address in the image and not
        // relative to the root.
        Put32(section, rootOffset + data, kSectionRva + rootOffset + bytesAt);
        Put32(section, rootOffset + data + 4, resource.Bytes.size());
        // The next resource's texts start after this data, so they do not overwrite it.
        free = section.size() - rootOffset;
    }
    Put32(headers, DataDirectoryOffset(2), kSectionRva + rootOffset);
}

} // namespace varnolite::programfiles
