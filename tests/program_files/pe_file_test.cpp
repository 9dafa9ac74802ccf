// The program file reader on files built in memory: what it reads from sound files, and that it refuses damaged ones.
#include "tests/program_files/pe_file.h"
#include "tests/program_files/pe_image_builder.h"

#include <gtest/gtest.h>

namespace varnolite::programfiles {
namespace {

// Builds images in memory, reads them back through TPeFile::Read and compares the result with what
// was put in. Most tests share the image from SampleImage, which mixes load-time and delay-loaded
// DLLs with named and numbered resources. It is read in its 32-bit and 64-bit forms, cut at each
// shorter length, and damaged in one place per case. The refusal tests ask for no file and a
// non-empty reason, but leave the wording of the reason open.
TResourceKey Number(std::uint16_t id) {
    return {id, {}};
}

// Id stays 0 because key equality compares both members, and the reader leaves Id at 0 for a named
// key.
TResourceKey Text(const std::u16string& text) {
    return {0, text};
}

// WAV is added after type 10 on purpose, so reading it back first shows the directory's order
// rather than the order of the calls. The data lengths 5, 4 and 3 differ, so a mixed-up size would
// show.
TBuiltImage SampleImage(std::uint16_t machine, bool is64Bit) {
    return TPeImageBuilder(machine, is64Bit)
        .Subsystem(kSubsystemWindowsGui)
        .Import("KERNEL32.dll")
        .Import("user32.dll")
        .DelayImport("winmm.dll")
        .Resource({Number(10), Text(u"CHART"), 0x409, {1, 2, 3, 4, 5}})
        .Resource({Text(u"WAV"), Text(u"AUDIO1"), 0x409, {'R', 'I', 'F', 'F'}})
        .Resource({Number(24), Number(1), 0, {'<', '?', 'x'}})
        .Build();
}

struct TLayout {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Label;
    std::uint16_t Machine;
    bool Is64Bit;
};

class PeFileLayoutsTest : public testing::TestWithParam<TLayout> {};

TEST_P(PeFileLayoutsTest, read_machine_subsystem_imports_and_every_resource_with_its_bytes) {
    const TBuiltImage image = SampleImage(GetParam().Machine, GetParam().Is64Bit);
    std::string whyNot;
    const std::optional<TPeFile> file = TPeFile::Read(image.Bytes, &whyNot);
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(file.has_value()) << whyNot;
    EXPECT_EQ(file->Machine(), GetParam().Machine);
    EXPECT_EQ(file->Is64Bit(), GetParam().Is64Bit);
    EXPECT_EQ(file->Subsystem(), kSubsystemWindowsGui);
    // Load-time DLLs come before delay-loaded ones because the reader walks the two tables in that
    // order; the spelling is compared with its case.
    EXPECT_EQ(file->ImportedDlls(), (std::vector<std::string>{"KERNEL32.dll", "user32.dll", "winmm.dll"}));

    const std::vector<TResource>& resources = file->Resources();
    // A wrong count must end the test before the indexing below goes out of range.
    ASSERT_EQ(resources.size(), 3U);
    // Named types come first in a resource directory.
    EXPECT_EQ(resources[0].Type, Text(u"WAV"));
    EXPECT_EQ(resources[0].Name, Text(u"AUDIO1"));
    EXPECT_EQ(resources[0].Bytes, (std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(resources[1].Type, Number(10));
    EXPECT_EQ(resources[1].Name, Text(u"CHART"));
    EXPECT_EQ(resources[1].Language, 0x409);
    EXPECT_EQ(resources[1].Bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    // Types 10 and 24 keep the order in which SampleImage added them, as the builder sorts only
    // named before numbered.
    EXPECT_EQ(resources[2].Type, Number(24));
    EXPECT_EQ(resources[2].Name, Number(1));
    EXPECT_EQ(resources[2].Bytes.size(), 3U);
}

// Both forms are needed because the optional header's fields shift: the directory count lies at
// offset 92 in PE32 and at 108 in PE32+.
INSTANTIATE_TEST_SUITE_P(Forms, PeFileLayoutsTest,
                         testing::Values(TLayout{"pe32_i386", kMachineI386, false},
                                         TLayout{"pe32plus_amd64", kMachineAmd64, true}),
                         [](const testing::TestParamInfo<TLayout>& param) { return std::string(param.param.Label); });

TEST(PeFile, a_file_without_imports_or_resources_reads_as_empty_lists) {
    // Subsystem 3 differs from the builder's default, so the value read back must come from this
    // call. With nothing added, the import and resource directory addresses stay zero, which the
    // reader takes as no table.
    const TBuiltImage image = TPeImageBuilder(kMachineI386, false).Subsystem(3).Build();
    const std::optional<TPeFile> file = TPeFile::Read(image.Bytes);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Subsystem(), 3);
    EXPECT_TRUE(file->ImportedDlls().empty());
    EXPECT_TRUE(file->Resources().empty());
}

// The section's raw data ends the file, so each prefix cuts off some table or resource the headers point into.
TEST(PeFile, every_truncation_of_a_file_is_refused_with_a_reason) {
    const TBuiltImage image = SampleImage(kMachineI386, false);
    for (std::size_t length = 0; length < image.Bytes.size(); ++length) {
        std::string whyNot;
        // The span's end is the cut, so the reader sees a shorter file although the image's
        // remaining bytes still exist behind it.
        const std::span<const std::uint8_t> prefix(image.Bytes.data(), length);
        EXPECT_FALSE(TPeFile::Read(prefix, &whyNot).has_value()) << "prefix of " << length << " bytes";
        EXPECT_FALSE(whyNot.empty()) << "prefix of " << length << " bytes";
    }
}

struct TDamageCase {
    const char* Label;
    // A plain function pointer, so the lambdas given for it cannot capture; they find their target
    // through the offsets in the image.
    void (*Damage)(TBuiltImage& image);
};

// Overwrites four bytes in place, lowest byte first, so 0x80000000 becomes 00 00 00 80. The image
// does not grow, so offset + 3 must lie inside it.
void PutU32(TBuiltImage& image, std::size_t offset, std::uint32_t value) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
        image.Bytes[offset + shift / 8] = static_cast<std::uint8_t>(value >> shift);
    }
}

class PeFileDamageTest : public testing::TestWithParam<TDamageCase> {};

TEST_P(PeFileDamageTest, is_refused_instead_of_read_past_or_looped) {
    // Each case damages its own new image, so no damage carries over to the next case.
    TBuiltImage image = SampleImage(kMachineAmd64, true);
    GetParam().Damage(image);
    std::string whyNot;
    // For the directory that points back at its root, the walk meets the root as type, name and
    // language level. The first language entry is then a directory where data belongs, and DataOf
    // refuses it.
    EXPECT_FALSE(TPeFile::Read(image.Bytes, &whyNot).has_value());
    EXPECT_FALSE(whyNot.empty());
}

// The root's first entry is the WAV type; its subdirectory offset is at root + 20, its name's offset at root + 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeFileDamageTest,
    testing::Values(
        TDamageCase{"no_mz_signature", [](TBuiltImage& image) { image.Bytes[0] = 'X'; }},
        TDamageCase{"no_pe_signature", [](TBuiltImage& image) { image.Bytes[image.PeHeaderOffset + 1] = 'X'; }},
        TDamageCase{"pe_header_past_the_end",
                    [](TBuiltImage& image) { PutU32(image, 0x3C, static_cast<std::uint32_t>(image.Bytes.size())); }},
        TDamageCase{"unknown_optional_header",
                    [](TBuiltImage& image) { image.Bytes[image.PeHeaderOffset + 24] = 0x77; }},
        TDamageCase{"resource_directory_points_back_at_its_root",
                    [](TBuiltImage& image) { PutU32(image, image.ResourceRootOffset + 20, 0x80000000U); }},
        TDamageCase{"resource_type_has_data_instead_of_a_directory",
                    [](TBuiltImage& image) { PutU32(image, image.ResourceRootOffset + 20, 0); }},
        TDamageCase{"resource_name_runs_past_its_section",
                    [](TBuiltImage& image) { PutU32(image, image.ResourceRootOffset + 16, 0xFFFFFFF0U); }},
        TDamageCase{"resource_data_larger_than_the_file",
                    [](TBuiltImage& image) {
                        // The WAV branch's data entry: root (16 + 3 * 8), then name and language directories of 24.
                        PutU32(image, image.ResourceRootOffset + 40 + 48 + 4, 0x7FFFFFFFU);
                    }},
        TDamageCase{"import_name_outside_every_section",
                    [](TBuiltImage& image) { PutU32(image, 0x200 + 12, 0x00900000U); }}),
    [](const testing::TestParamInfo<TDamageCase>& param) { return std::string(param.param.Label); });

} // namespace
} // namespace varnolite::programfiles
