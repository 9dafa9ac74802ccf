// The comparison of a program's resources with the committed assets: silent on a faithful set, and naming each fault.
#include "assets/windows/resource_names.h"
#include "tests/program_files/program_resources.h"
#include "varnolite_version.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace varnolite::programfiles {
namespace {

namespace names = resource_names;

// A key given by number, with no text; NamedKey makes the other kind.
TResourceKey Number(std::uint16_t id) {
    return {id, {}};
}

// Low byte first and without a bounds check: four bytes must exist at the offset. The top byte is
// widened before the shift, because a promoted int could not hold it when its high bit is set.
std::uint32_t IconFileU32(const std::vector<std::uint8_t>& file, std::size_t offset) {
    return file[offset] | (file[offset + 1] << 8U) | (file[offset + 2] << 16U) |
           (std::uint32_t{file[offset + 3]} << 24U);
}

// The icon file as a resource compiler stores it: a group of entries that name images 1, 2, ... and the images.
void AddIcon(std::vector<TResource>& resources) {
    const std::vector<std::uint8_t> file = FileBytes(VARNOLITE_ASSETS_DIR "/varnolite.ico");
    // Takes only the low byte of the count, which is enough for up to 255 images.
    const std::size_t count = file[4];
    std::vector<std::uint8_t> group(file.begin(), file.begin() + 6);
    for (std::size_t index = 0; index < count; ++index) {
        // Entries of 16 bytes follow the 6-byte header, so the second one starts at byte 22.
        const auto entry = file.begin() + static_cast<std::ptrdiff_t>(6 + index * 16);
        group.insert(group.end(), entry, entry + 12);
        // The image number, low byte first, replaces the 4-byte offset that ends the entry in the
        // file. IconFileOf does the reverse when it puts the file together again.
        group.push_back(static_cast<std::uint8_t>(index + 1));
        group.push_back(0);
        // Bytes 12 to 15 of an entry hold the image's offset from the start of the file, and bytes
        // 8 to 11 its length.
        const auto image = file.begin() + IconFileU32(file, 6 + index * 16 + 12);
        // Images are numbered from 1 in file order. The fault cases below touch images 1, 2 and 4,
        // so the committed icon needs at least four.
        resources.push_back({Number(3),
                             Number(static_cast<std::uint16_t>(index + 1)),
                             0x409,
                             {image, image + IconFileU32(file, 6 + index * 16 + 8)}});
    }
    resources.push_back({Number(14), NamedKey(names::kProgramIcon), 0x409, group});
}

// The fixed part of a version record after its key, with the project's version.
std::vector<std::uint8_t> VersionRecord() {
    // 40 bytes in front of the fixed part and the 52 bytes of the part itself. What is not set
    // below stays zero, as CheckVersion does not look at it.
    std::vector<std::uint8_t> record(92, 0);
    // Stores a number low byte first: shifts of 0, 8, 16 and 24 go to the offset and the three
    // bytes behind it.
    auto put = [&record](std::size_t offset, std::uint32_t value) {
        for (unsigned shift = 0; shift < 32; shift += 8) {
            record[offset + shift / 8] = static_cast<std::uint8_t>(value >> shift);
        }
    };
    put(40, 0xFEEF04BDU);
    // File version at 48 and product version at 56, each with its second half 4 bytes further on.
    for (const std::size_t offset : {48U, 56U}) {
        put(offset, (VARNOLITE_VERSION_MAJOR << 16U) | VARNOLITE_VERSION_MINOR);
        put(offset + 4, (VARNOLITE_VERSION_PATCH << 16U) | VARNOLITE_VERSION_BUILD);
    }
    return record;
}

// Mirrors the rows of AssetResources and adds the version record and the icon. An asset listed in
// only one of the two places makes the faithful set fail, either as present 0 times or as
// unexpected. The bytes come from the same committed files the comparison reads, so differences
// stem from the faults put in.
std::vector<TResource> FaithfulResources() {
    const std::string assets = VARNOLITE_ASSETS_DIR "/";
    const TResourceKey picture = Number(names::kPictureType);
    std::vector<TResource> resources = {
        {NamedKey(names::kAlertSoundType), NamedKey(names::kAlertSound), 0x409, FileBytes(assets + "alert.wav")},
        {picture, NamedKey(names::kBackgroundArt), 0x409, FileBytes(assets + "images/signal_background.png")},
        {picture, NamedKey(names::kChartPicture), 0x409, FileBytes(assets + "images/chart.png")},
        {picture, NamedKey(names::kCrossMark), 0x409, FileBytes(assets + "images/mark_cross.png")},
        {picture, NamedKey(names::kTickMark), 0x409, FileBytes(assets + "images/mark_tick.png")},
        {picture, NamedKey(names::kDialogArt), 0x409, FileBytes(assets + "images/dialog_art.jpg")},
        {Number(24), Number(1), 0x409, FileBytes(assets + "windows/varnolite.manifest")},
        {Number(16), Number(1), 0x409, VersionRecord()},
    };
    AddIcon(resources);
    return resources;
}

// First match, or null. The pointer goes into the vector, so it is valid only until an element is
// added or removed.
TResource* Find(std::vector<TResource>& resources, const TResourceKey& type, const TResourceKey& name) {
    const auto found = std::find_if(resources.begin(), resources.end(), [&](const TResource& resource) {
        return resource.Type == type && resource.Name == name;
    });
    return found == resources.end() ? nullptr : &*found;
}

void Remove(std::vector<TResource>& resources, const TResourceKey& type, const TResourceKey& name) {
    // The resource must be there, as a null from Find is not handled. The pointer's distance from
    // the start of the data gives the index, which is turned into an iterator for erase.
    resources.erase(Find(resources, type, name) - resources.data() + resources.begin());
}

TEST(ProgramResources, a_faithful_set_shows_no_difference) {
    for (const std::string& problem : ProgramResourceDifferences(FaithfulResources(), VARNOLITE_ASSETS_DIR)) {
        ADD_FAILURE() << problem;
    }
}

struct TFault {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* Label;
    // A plain function pointer: the lambdas below fit only as long as they capture nothing.
    void (*Make)(std::vector<TResource>& resources);
    const char* Named; // a text the report must hold
};

class ProgramResourceFaultsTest : public testing::TestWithParam<TFault> {};

TEST_P(ProgramResourceFaultsTest, are_reported_naming_the_resource_they_concern) {
    std::vector<TResource> resources = FaithfulResources();
    GetParam().Make(resources);
    const std::vector<std::string> problems = ProgramResourceDifferences(resources, VARNOLITE_ASSETS_DIR);
    // One fault can cause several problems; a missing icon image, for example, also changes the
    // rebuilt icon file. So the lines are joined, and the expected text may be in any of them.
    std::string report;
    for (const std::string& problem : problems) {
        report += problem + "\n";
    }
    EXPECT_NE(report.find(GetParam().Named), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramResourceFaultsTest,
    testing::Values(
        TFault{"missing_sound",
               [](std::vector<TResource>& resources) {
                   Remove(resources, NamedKey(names::kAlertSoundType), NamedKey(names::kAlertSound));
               },
               "AUDIO1 (type WAV) is present 0 times"},
        TFault{"picture_with_one_byte_changed",
               [](std::vector<TResource>& resources) {
                   // Flipping a bit changes the byte whatever its value, and the size stays the
                   // same. The expected text contains the size of the committed chart, so a new
                   // chart picture needs a new number there.
                   Find(resources, Number(names::kPictureType), NamedKey(names::kChartPicture))->Bytes[100] ^= 1;
               },
               "CHART (type #10): 32728 bytes where the committed file has 32728, first difference at byte 100"},
        TFault{"picture_under_another_type",
               [](std::vector<TResource>& resources) {
                   // The picture is then missing under its own type and left over under type 2.
                   // The case looks for the first of these two problems.
                   Find(resources, Number(names::kPictureType), NamedKey(names::kDialogArt))->Type = Number(2);
               },
               "DIALOG_ART (type #10) is present 0 times"},
        TFault{"manifest_cut_short",
               [](std::vector<TResource>& resources) { Find(resources, Number(24), Number(1))->Bytes.pop_back(); },
               "(windows/varnolite.manifest)"},
        TFault{"icon_image_missing", [](std::vector<TResource>& resources) { Remove(resources, Number(3), Number(4)); },
               "#4 (type #3) is present 0 times"},
        TFault{"icon_image_swapped",
               [](std::vector<TResource>& resources) {
                   // Both images are still present once under their numbers, so the counts are
                   // right and only the rebuilt icon file reveals the swap.
                   std::swap(Find(resources, Number(3), Number(1))->Bytes,
                             Find(resources, Number(3), Number(2))->Bytes);
               },
               "the icon group MAINICON (type #14) and its images make"},
        TFault{"another_version",
               [](std::vector<TResource>& resources) { Find(resources, Number(16), Number(1))->Bytes[48] ^= 2; },
               "version record"},
        TFault{"an_extra_resource",
               [](std::vector<TResource>& resources) {
                   // No check asks for type 6, so this one reaches the report through
                   // NoteUnexpected alone.
                   resources.push_back({Number(6), Number(1), 0x409, {0}});
               },
               "unexpected resource #1 (type #6)"}),
    [](const testing::TestParamInfo<TFault>& param) { return std::string(param.param.Label); });

} // namespace
} // namespace varnolite::programfiles
