// Compares the resources of a compiled resource file or a built program with the ones the program must carry.
#include "tests/program_files/program_resources.h"

#include "assets/windows/resource_names.h"
#include "varnolite_version.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace varnolite::programfiles {

namespace {

// Windows' own type numbers. An icon is spread over several resources: one group (14) that lists
// the images, and one resource of type 3 for each image.
constexpr std::uint16_t kIconType = 3;
constexpr std::uint16_t kIconGroupType = 14;
constexpr std::uint16_t kVersionType = 16;
constexpr std::uint16_t kManifestType = 24;

// An icon file's entry and a group's entry agree in their first 12 bytes. The file then has a
// 4-byte offset of the image (12 + 4 = 16), the group a 2-byte image number (12 + 2 = 14).
constexpr std::size_t kIconFileHeaderSize = 6;
constexpr std::size_t kIconFileEntrySize = 16;
constexpr std::size_t kIconGroupEntrySize = 14;
constexpr std::size_t kIconEntrySharedSize = 12; // size, colours, planes, bits and byte count: alike in both forms

// A resource that is one committed file as it is.
struct TAssetResource {
    TResourceKey Type;
    TResourceKey Name;
    // Path below the assets directory; it is also printed in the report.
    const char* File;
};

// The icon and the version record have no row here, because neither is a plain copy of a file:
// CheckIcon and CheckVersion take them. An asset added to the program needs a row, or
// NoteUnexpected reports it.
std::vector<TAssetResource> AssetResources() {
    namespace names = resource_names;
    // A type given by number leaves the text empty, while the alert sound's type below is a name.
    const TResourceKey picture{static_cast<std::uint16_t>(names::kPictureType), {}};
    return {
        {NamedKey(names::kAlertSoundType), NamedKey(names::kAlertSound), "alert.wav"},
        {picture, NamedKey(names::kBackgroundArt), "images/signal_background.png"},
        {picture, NamedKey(names::kChartPicture), "images/chart.png"},
        {picture, NamedKey(names::kCrossMark), "images/mark_cross.png"},
        {picture, NamedKey(names::kTickMark), "images/mark_tick.png"},
        {picture, NamedKey(names::kDialogArt), "images/dialog_art.jpg"},
        {{kManifestType, {}}, {1, {}}, "windows/varnolite.manifest"},
    };
}

// Low byte first, so 34 12 reads as 0x1234. Past the end it gives 0 instead of reading out of
// bounds, so a truncated resource shows up as a wrong value in the checks below.
std::uint32_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return offset + 2 <= bytes.size() ? bytes[offset] | (std::uint32_t{bytes[offset + 1]} << 8U) : 0U;
}

// Each half is checked against the end on its own: with only two bytes left, the low half is read
// and the high half is 0.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return U16At(bytes, offset) | (U16At(bytes, offset + 2) << 16U);
}

// Writes the low 32 bits of the value, low byte first, as U32At reads them: 38 becomes 26 00 00 00
// in hexadecimal.
void AppendU32(std::vector<std::uint8_t>& bytes, std::size_t value) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Gives texts such as "CHART (type #10)". The tests look for these words, so a change of wording
// must be made there too.
std::string Describe(const TResourceKey& type, const TResourceKey& name) {
    return Describe(name) + " (type " + Describe(type) + ")";
}

// How two byte strings differ, or empty when they are equal.
std::string ByteDifference(const std::vector<std::uint8_t>& found, const std::vector<std::uint8_t>& committed) {
    if (found == committed) {
        return {};
    }
    // With both ends given, the search stops at the end of the shorter string. When one is the
    // beginning of the other, the position reported is the shorter length: 99 bytes against 100
    // differ first at byte 99.
    const auto mismatch = std::mismatch(found.begin(), found.end(), committed.begin(), committed.end());
    return std::to_string(found.size()) + " bytes where the committed file has " + std::to_string(committed.size()) +
           ", first difference at byte " + std::to_string(mismatch.first - found.begin());
}

// Finds the resources of one type and name, and notes them as expected.
class TResourceLedger {
public:
    // One flag for each found resource, at the same index. The vector is held by reference, so it
    // must outlive the ledger and stay unchanged while pointers from Take are in use.
    explicit TResourceLedger(const std::vector<TResource>& found) : found_(found), expected_(found.size(), false) {}

    // Marks every match as expected, duplicates included, so a resource present twice is reported
    // once by TakeOne for its count and not again as unexpected. Only type and name are compared.
    std::vector<const TResource*> Take(const TResourceKey& type, const TResourceKey& name) {
        std::vector<const TResource*> taken;
        for (std::size_t index = 0; index < found_.size(); ++index) {
            if (found_[index].Type == type && found_[index].Name == name) {
                expected_[index] = true;
                taken.push_back(&found_[index]);
            }
        }
        return taken;
    }

    // The one resource of a type and name, or null with the problem noted.
    const TResource* TakeOne(const TResourceKey& type, const TResourceKey& name, std::vector<std::string>& problems) {
        const std::vector<const TResource*> taken = Take(type, name);
        // Missing and duplicated resources end alike: the count is reported, and the null tells
        // the caller to skip the comparison of contents.
        if (taken.size() != 1) {
            problems.push_back(Describe(type, name) + " is present " + std::to_string(taken.size()) +
                               " times instead of once");
            return nullptr;
        }
        return taken.front();
    }

    // Must run after all the checks: a resource that no check has taken yet still counts as
    // unexpected.
    void NoteUnexpected(std::vector<std::string>& problems) const {
        for (std::size_t index = 0; index < found_.size(); ++index) {
            if (!expected_[index]) {
                problems.push_back("unexpected resource " + Describe(found_[index].Type, found_[index].Name));
            }
        }
    }

private:
    const std::vector<TResource>& found_;
    std::vector<bool> expected_;
};

// The icon file that the group and its images stand for: the group's entries with file offsets instead of image
// numbers, then the images in the group's order.
std::vector<std::uint8_t> IconFileOf(const TResource& group, TResourceLedger& ledger,
                                     std::vector<std::string>& problems) {
    const std::vector<std::uint8_t>& entries = group.Bytes;
    // The image count is in bytes 4 and 5 of the header, which has the same form in the group and
    // in the file.
    const std::size_t count = U16At(entries, 4);
    // The size must fit the count exactly, for two images 6 + 2 * 14 = 34 bytes. The iterator
    // arithmetic below relies on this, and an empty group stops here as well, since it lacks even
    // the header.
    if (entries.size() != kIconFileHeaderSize + count * kIconGroupEntrySize) {
        problems.push_back("icon group of " + std::to_string(entries.size()) + " bytes for " + std::to_string(count) +
                           " images");
        // No image has been taken at this point, so NoteUnexpected will list the images too.
        return {};
    }
    std::vector<std::uint8_t> file(entries.begin(), entries.begin() + kIconFileHeaderSize);
    std::vector<std::uint8_t> images;
    // Images start behind the header and all the entries of the file form: for two images at 6 + 2
    // * 16 = 38.
    const std::size_t imagesStart = kIconFileHeaderSize + count * kIconFileEntrySize;
    for (std::size_t index = 0; index < count; ++index) {
        const auto entry =
            entries.begin() + static_cast<std::ptrdiff_t>(kIconFileHeaderSize + index * kIconGroupEntrySize);
        // The image number is in the last two bytes of the 14-byte entry, right behind the shared
        // part.
        const auto id =
            static_cast<std::uint16_t>(U16At(entries, kIconFileHeaderSize + index * kIconGroupEntrySize + 12));
        file.insert(file.end(), entry, entry + kIconEntrySharedSize);
        // The offset is worked out before this image is appended, so it points to the image's
        // first byte. With two images, the first of 100 bytes, the offsets are 38 and 138.
        AppendU32(file, imagesStart + images.size());
        // The bytes of an absent image are left out, so the rebuilt file also differs from the
        // committed one and CheckIcon adds a second problem.
        if (const TResource* image = ledger.TakeOne({kIconType, {}}, {id, {}}, problems)) {
            images.insert(images.end(), image->Bytes.begin(), image->Bytes.end());
        }
    }
    file.insert(file.end(), images.begin(), images.end());
    return file;
}

void CheckIcon(TResourceLedger& ledger, const std::filesystem::path& assetsDir, std::vector<std::string>& problems) {
    const TResourceKey type{kIconGroupType, {}};
    const TResourceKey name = NamedKey(resource_names::kProgramIcon);
    if (const TResource* group = ledger.TakeOne(type, name, problems)) {
        // IconFileOf lays the images back to back in the order of the entries. The committed icon
        // must have that same layout, or the comparison fails even with every image intact.
        const std::string difference =
            ByteDifference(IconFileOf(*group, ledger, problems), FileBytes(assetsDir / "varnolite.ico"));
        if (!difference.empty()) {
            problems.push_back("the icon group " + Describe(type, name) + " and its images make " + difference +
                               " (varnolite.ico)");
        }
    }
}

// The fixed part of the record follows the key "VS_VERSION_INFO" at byte 40; its version numbers start at byte 48.
void CheckVersion(TResourceLedger& ledger, std::vector<std::string>& problems) {
    const TResource* record = ledger.TakeOne({kVersionType, {}}, {1, {}}, problems);
    // TakeOne has already noted why there is no record to look at.
    if (record == nullptr) {
        return;
    }
    const std::uint32_t high = (VARNOLITE_VERSION_MAJOR << 16U) | VARNOLITE_VERSION_MINOR;
    const std::uint32_t low = (VARNOLITE_VERSION_PATCH << 16U) | VARNOLITE_VERSION_BUILD;
    const std::vector<std::uint8_t>& bytes = record->Bytes;
    // The signature is checked first, then the file version at 48 and 52 and the product version
    // at 56 and 60, which must both be the project's. A record that ends too early reads as 0 and
    // fails on the signature.
    const bool matches = U32At(bytes, 40) == 0xFEEF04BDU && U32At(bytes, 48) == high && U32At(bytes, 52) == low &&
                         U32At(bytes, 56) == high && U32At(bytes, 60) == low;
    if (!matches) {
        problems.push_back("the version record's fixed part does not hold file and product version " +
                           std::string(VARNOLITE_VERSION_TEXT));
    }
}

} // namespace

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps Windows from translating line ends, which would spoil a byte for byte
    // comparison.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Copies up to the terminating zero, one character to one 16-bit unit. Where wchar_t is wider the
// cast cuts it, so names must keep to characters that fit one unit.
TResourceKey NamedKey(const wchar_t* name) {
    TResourceKey key;
    for (const wchar_t* unit = name; *unit != L'\0'; ++unit) {
        key.Text.push_back(static_cast<char16_t>(*unit));
    }
    return key;
}

std::vector<std::string> ProgramResourceDifferences(const std::vector<TResource>& found,
                                                    const std::filesystem::path& assetsDir) {
    std::vector<std::string> problems;
    // One ledger serves all the checks, so that what is left over at the end is known.
    TResourceLedger ledger(found);
    for (const TAssetResource& asset : AssetResources()) {
        if (const TResource* resource = ledger.TakeOne(asset.Type, asset.Name, problems)) {
            // FileBytes returns the same for an empty file and an unreadable one. Both are
            // reported as unreadable, so an empty resource cannot match a file that failed to
            // open.
            const std::vector<std::uint8_t> committed = FileBytes(assetsDir / asset.File);
            const std::string difference = committed.empty() ? std::string("the committed file could not be read")
                                                             : ByteDifference(resource->Bytes, committed);
            if (!difference.empty()) {
                problems.push_back(Describe(asset.Type, asset.Name) + ": " + difference + " (" + asset.File + ")");
            }
        }
    }
    CheckIcon(ledger, assetsDir, problems);
    CheckVersion(ledger, problems);
    ledger.NoteUnexpected(problems);
    return problems;
}

} // namespace varnolite::programfiles
