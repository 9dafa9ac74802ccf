// Tests of the Windows-1252 conversions: chosen cases and a full comparison with the published best-fit table.
#include "service/code_page.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

struct TByteCase {
    unsigned char Byte;
    char16_t Unit;
};

// Names the case in test output.
void PrintTo(const TByteCase& c, std::ostream* os) {
    *os << testing::PrintToString(static_cast<int>(c.Byte));
}

class AnsiToUnicodeTest : public testing::TestWithParam<TByteCase> {};

TEST_P(AnsiToUnicodeTest, reads_byte_as_code_unit) {
    EXPECT_EQ(AnsiToUnicode(std::string(1, static_cast<char>(GetParam().Byte))), std::u16string(1, GetParam().Unit));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnsiToUnicodeTest,
                         testing::Values(TByteCase{0x00, 0x0000}, TByteCase{0x41, u'A'}, TByteCase{0x80, 0x20AC},
                                         TByteCase{0x81, 0x0081}, TByteCase{0x8D, 0x008D}, TByteCase{0x9D, 0x009D},
                                         TByteCase{0x92, 0x2019}, TByteCase{0x9F, 0x0178}, TByteCase{0xE9, 0x00E9},
                                         TByteCase{0xFF, 0x00FF}));

struct TUnitCase {
    char16_t Unit;
    char Byte;
};

// Names the case in test output.
void PrintTo(const TUnitCase& c, std::ostream* os) {
    *os << testing::PrintToString(static_cast<int>(c.Unit));
}

class UnicodeToAnsiTest : public testing::TestWithParam<TUnitCase> {};

TEST_P(UnicodeToAnsiTest, writes_exact_best_fit_or_question_mark) {
    EXPECT_EQ(UnicodeToAnsi(std::u16string(1, GetParam().Unit)), std::string(1, GetParam().Byte));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnicodeToAnsiTest,
                         testing::Values(TUnitCase{u'z', 'z'}, TUnitCase{0x20AC, '\x80'}, TUnitCase{0x2018, '\x91'},
                                         TUnitCase{0x0081, '\x81'}, TUnitCase{0x00E9, '\xE9'},
                                         // best-fit equivalents
                                         TUnitCase{0x0100, 'A'}, TUnitCase{0x2212, '-'}, TUnitCase{0x221E, '8'},
                                         TUnitCase{0x03B1, 'a'}, TUnitCase{0xFF01, '!'},
                                         // no byte at all: the default character
                                         TUnitCase{0x0080, '?'}, TUnitCase{0x0410, '?'}, TUnitCase{0x4E2D, '?'},
                                         TUnitCase{0xD83D, '?'}));

TEST(CodePage, mixed_text_converts_unit_by_unit) {
    EXPECT_EQ(UnicodeToAnsi(u"a\u20AC \u4E2D\u2212"), "a\x80 ?-");
    EXPECT_EQ(AnsiToUnicode(std::string("a\x80\0b", 4)), std::u16string(u"a\u20AC\0b", 4));
}

TEST(CodePage, byte_lookup_reports_missing_code_units) {
    unsigned char byte = 0;
    EXPECT_TRUE(TryUnicodeToAnsiByte(0x20AC, byte));
    EXPECT_EQ(byte, 0x80);
    EXPECT_FALSE(TryUnicodeToAnsiByte(0x4E2D, byte));
    EXPECT_FALSE(TryUnicodeToAnsiByte(0xFFFF, byte));
}

// Reads a two-column table of hexadecimal numbers from the shared code-page data.
std::map<unsigned, unsigned> ReadHexTable(const std::filesystem::path& file) {
    std::map<unsigned, unsigned> table;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        unsigned key = 0;
        unsigned value = 0;
        fields >> std::hex >> key >> value;
        table[key] = value;
    }
    return table;
}

class PublishedTableTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Dir / "unicode-to-bytes.tsv"))
            GTEST_SKIP() << "code-page data not found at " << Dir;
    }

    const std::filesystem::path Dir = VARNOLITE_TEST_CODEPAGE_DIR;
};

TEST_F(PublishedTableTest, every_byte_reads_as_published) {
    const auto table = ReadHexTable(Dir / "bytes-to-unicode.tsv");
    ASSERT_EQ(table.size(), 256u);
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(AnsiToUnicode(std::string(1, static_cast<char>(byte)))[0], table.at(byte)) << "byte " << byte;
}

TEST_F(PublishedTableTest, every_code_unit_writes_as_published_or_as_question_mark) {
    const auto table = ReadHexTable(Dir / "unicode-to-bytes.tsv");
    ASSERT_EQ(table.size(), 698u);
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const auto found = table.find(unit);
        const unsigned expected = found == table.end() ? '?' : found->second;
        const std::string written = UnicodeToAnsi(std::u16string(1, static_cast<char16_t>(unit)));
        ASSERT_EQ(static_cast<unsigned char>(written.at(0)), expected) << "code unit " << std::hex << unit;
    }
}

} // namespace
