// Tests of the Windows-1252 conversions: chosen cases and a full comparison with the published best-fit table.
#include "service/code_page.h"
#include "tests/service/case_table.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using TReadCase = TCase<std::string, std::u16string>;

class AnsiToUnicodeTest : public testing::TestWithParam<TReadCase> {};

TEST_P(AnsiToUnicodeTest, reads_byte_as_code_unit) {
    EXPECT_EQ(AnsiToUnicode(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnsiToUnicodeTest,
                         testing::Values(TReadCase{std::string(1, '\0'), std::u16string(1, u'\0')},
                                         TReadCase{"A", u"A"}, TReadCase{"\x80", u"\u20AC"},
                                         TReadCase{"\x81", u"\u0081"}, TReadCase{"\x8D", u"\u008D"},
                                         TReadCase{"\x9D", u"\u009D"}, TReadCase{"\x92", u"\u2019"},
                                         TReadCase{"\x9F", u"\u0178"}, TReadCase{"\xE9", u"\u00E9"},
                                         TReadCase{"\xFF", u"\u00FF"}));

using TWriteCase = TCase<std::u16string, std::string>;

class UnicodeToAnsiTest : public testing::TestWithParam<TWriteCase> {};

TEST_P(UnicodeToAnsiTest, writes_exact_best_fit_or_question_mark) {
    EXPECT_EQ(UnicodeToAnsi(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnicodeToAnsiTest,
                         testing::Values(TWriteCase{u"z", "z"}, TWriteCase{u"\u20AC", "\x80"},
                                         TWriteCase{u"\u2018", "\x91"}, TWriteCase{u"\u0081", "\x81"},
                                         TWriteCase{u"\u00E9", "\xE9"},
                                         // best-fit equivalents
                                         TWriteCase{u"\u0100", "A"}, TWriteCase{u"\u2212", "-"},
                                         TWriteCase{u"\u221E", "8"}, TWriteCase{u"\u03B1", "a"},
                                         TWriteCase{u"\uFF01", "!"},
                                         // no byte at all: the default character
                                         TWriteCase{u"\u0080", "?"}, TWriteCase{u"\u0410", "?"},
                                         TWriteCase{u"\u4E2D", "?"}, TWriteCase{std::u16string(1, 0xD83D), "?"}));

TEST(CodePage, mixed_text_converts_unit_by_unit) {
    EXPECT_EQ(UnicodeToAnsi(u"a\u20AC \u4E2D\u2212"), "a\x80 ?-");
    EXPECT_EQ(AnsiToUnicode(std::string("a\x80\0b", 4)), std::u16string(u"a\u20AC\0b", 4));
}

// The reply is cut into fields and lines before it is converted; that gives the same pieces only because every byte
// reads as one code unit and only the ASCII bytes read as ASCII.
TEST(CodePage, only_ascii_bytes_read_as_ascii_units) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::u16string unit = AnsiToUnicode(std::string(1, static_cast<char>(byte)));
        ASSERT_EQ(unit.size(), 1u);
        EXPECT_EQ(byte < 0x80, unit[0] < 0x80) << byte;
        EXPECT_EQ(AnsiToUnicode(static_cast<char>(byte)), unit[0]) << byte;
    }
}

TEST(CodePage, byte_lookup_reports_missing_code_units) {
    unsigned char byte = 0;
    EXPECT_TRUE(TryUnicodeToAnsiByte(0x20AC, byte));
    EXPECT_EQ(byte, 0x80);
    EXPECT_FALSE(TryUnicodeToAnsiByte(0x4E2D, byte));
    EXPECT_FALSE(TryUnicodeToAnsiByte(0xFFFF, byte));
}

// Reads a two-column table of hexadecimal numbers from the code-page data.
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
        ASSERT_TRUE(std::filesystem::exists(dir_ / "unicode-to-bytes.tsv")) << "code-page data missing at " << dir_;
    }

    const std::filesystem::path dir_ = VARNOLITE_TEST_CODEPAGE_DIR;
};

TEST_F(PublishedTableTest, every_byte_reads_as_published) {
    const auto table = ReadHexTable(dir_ / "bytes-to-unicode.tsv");
    ASSERT_EQ(table.size(), 256u);
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(AnsiToUnicode(std::string(1, static_cast<char>(byte)))[0], table.at(byte)) << "byte " << byte;
    }
}

TEST_F(PublishedTableTest, every_code_unit_writes_as_published_or_as_question_mark) {
    const auto table = ReadHexTable(dir_ / "unicode-to-bytes.tsv");
    ASSERT_EQ(table.size(), 698u);
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const auto found = table.find(unit);
        const unsigned expected = found == table.end() ? '?' : found->second;
        const std::string written = UnicodeToAnsi(std::u16string(1, static_cast<char16_t>(unit)));
        ASSERT_EQ(static_cast<unsigned char>(written.at(0)), expected) << "code unit " << std::hex << unit;
    }
}

} // namespace
