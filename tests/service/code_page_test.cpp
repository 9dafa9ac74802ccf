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

// Each row gives 8-bit text and the UTF-16 it must read as when no code page is named.
class AnsiToUnicodeTest : public testing::TestWithParam<TReadCase> {};

TEST_P(AnsiToUnicodeTest, reads_byte_as_code_unit) {
    EXPECT_EQ(AnsiToUnicode(GetParam().Input), GetParam().Expected);
}

// The zero byte is built with a count because the literal "\0" would arrive as an empty string.
// Bytes 0x81, 0x8D and 0x9D have no character in Windows-1252 and must read as the control code of
// the same number, while 0x80 reads as U+20AC.
INSTANTIATE_TEST_SUITE_P(Cases, AnsiToUnicodeTest,
                         testing::Values(TReadCase{std::string(1, '\0'), std::u16string(1, u'\0')},
                                         TReadCase{"A", u"A"}, TReadCase{"\x80", u"\u20AC"},
                                         TReadCase{"\x81", u"\u0081"}, TReadCase{"\x8D", u"\u008D"},
                                         TReadCase{"\x9D", u"\u009D"}, TReadCase{"\x92", u"\u2019"},
                                         TReadCase{"\x9F", u"\u0178"}, TReadCase{"\xE9", u"\u00E9"},
                                         TReadCase{"\xFF", u"\u00FF"}));

using TWriteCase = TCase<std::u16string, std::string>;

// Each row gives UTF-16 text and the bytes it must be written as, whether by exact match, best fit
// or the default character.
class UnicodeToAnsiTest : public testing::TestWithParam<TWriteCase> {};

TEST_P(UnicodeToAnsiTest, writes_exact_best_fit_or_question_mark) {
    EXPECT_EQ(UnicodeToAnsi(GetParam().Input), GetParam().Expected);
}

// U+0081 and U+0080 differ on purpose: byte 0x81 reads as U+0081 and so takes it back, but byte
// 0x80 belongs to the euro sign, which leaves U+0080 with no byte. The last row is half of a
// surrogate pair standing alone, which must also give a question mark.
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
    // Five units give five bytes: the letter and the space stay, U+20AC becomes 0x80, U+4E2D has
    // no byte and becomes '?', and U+2212 falls back to '-'.
    EXPECT_EQ(UnicodeToAnsi(u"a\u20AC \u4E2D\u2212"), "a\x80 ?-");
    // The explicit length of 4 keeps the embedded zero and the letter after it; without it both
    // strings would end at the zero.
    EXPECT_EQ(AnsiToUnicode(std::string("a\x80\0b", 4)), std::u16string(u"a\u20AC\0b", 4));
}

// Windows-1252 reads every byte as one code unit, and only the ASCII bytes as ASCII.
TEST(CodePage, every_byte_reads_as_one_unit_and_only_ascii_as_ascii) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::u16string unit = AnsiToUnicode(std::string(1, static_cast<char>(byte)));
        // Stops the test before unit[0] is read from a result of the wrong size.
        ASSERT_EQ(unit.size(), 1u);
        // Compares two yes-or-no answers, so it fails both when an ASCII byte leaves the ASCII
        // range and when a high byte enters it. Byte 0x92 reads as U+2019, for example, so both
        // sides are false.
        EXPECT_EQ(byte < 0x80, unit[0] < 0x80) << byte;
    }
}

// A code page and 8-bit text in it.
using TGivenPageCase = TCase<std::pair<TCodePage, std::string>, std::u16string>;

// Each row names its code page, so the expected text does not depend on the system's own setting.
class GivenCodePageTest : public testing::TestWithParam<TGivenPageCase> {};

// On Windows the system's conversion reads these; elsewhere the table and the C library's converter, alike.
TEST_P(GivenCodePageTest, reads_characters_of_several_bytes_whole) {
    const auto& [codePage, ansi] = GetParam().Input;
    EXPECT_EQ(AnsiToUnicode(ansi, codePage), GetParam().Expected);
}

// Several second bytes are ASCII values: in page 932, 0x83 0x7C is one character although 0x7C
// alone is '|', and 0x95 0x5C is one although 0x5C alone is a backslash. The six bytes of that row
// therefore give four units. In the first UTF-8 row the last four bytes give two units, a
// surrogate pair.
INSTANTIATE_TEST_SUITE_P(Cases, GivenCodePageTest,
                         testing::Values(TGivenPageCase{{1252, "a\x80\xE9\x81"}, u"a\u20AC\u00E9\u0081"},
                                         TGivenPageCase{{932, "a\x83\x7C\x95\x5C\xB1"}, u"a\u30DD\u8868\uFF71"},
                                         TGivenPageCase{{936, "\xD6\xD0\x81\x7C|"}, u"\u4E2D\u4E85|"},
                                         TGivenPageCase{{949, "\xC7\xD1;"}, u"\uD55C;"},
                                         TGivenPageCase{{950, "\xCA\x7C\r\n"}, u"\u541C\r\n"},
                                         TGivenPageCase{{65001, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                                                        u"\u00E9\u20AC\U0001F600"},
                                         TGivenPageCase{{65001, std::string("a\0b", 3)}, std::u16string(u"a\0b", 3)},
                                         TGivenPageCase{{65001, ""}, u""}));

TEST(CodePage, system_code_page_given_reads_as_the_system_code_page) {
    const std::string ansi = "caf\xE9 \x80";
    // The two readings are compared with each other and not with fixed text, so the test does not
    // depend on which page the system uses.
    EXPECT_EQ(AnsiToUnicode(ansi, kSystemCodePage), AnsiToUnicode(ansi));
}

TEST(CodePage, byte_lookup_reports_missing_code_units) {
    unsigned char byte = 0;
    EXPECT_TRUE(TryUnicodeToAnsiByte(0x20AC, byte));
    EXPECT_EQ(byte, 0x80);
    // UnicodeToAnsi writes '?' for this same unit; the lookup returns false instead, so its caller
    // can tell a missing character from a real question mark.
    EXPECT_FALSE(TryUnicodeToAnsiByte(0x4E2D, byte));
    EXPECT_FALSE(TryUnicodeToAnsiByte(0xFFFF, byte));
}

// Reads a two-column table of hexadecimal numbers from the code-page data.
std::map<unsigned, unsigned> ReadHexTable(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty map, which the callers' size checks catch. A
    // repeated key keeps its last value, and a field that cannot be read counts as zero.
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

// A failed assertion in SetUp keeps the test body from running, so missing data shows up as one
// clear message.
class PublishedTableTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(dir_ / "unicode-to-bytes.tsv")) << "code-page data missing at " << dir_;
    }

    const std::filesystem::path dir_ = VARNOLITE_TEST_CODEPAGE_DIR;
};

TEST_F(PublishedTableTest, every_byte_reads_as_published) {
    const auto table = ReadHexTable(dir_ / "bytes-to-unicode.tsv");
    // A table of any other size means the data was misread. The check also comes before table.at,
    // which throws on a missing key.
    ASSERT_EQ(table.size(), 256u);
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(AnsiToUnicode(std::string(1, static_cast<char>(byte)))[0], table.at(byte)) << "byte " << byte;
    }
}

TEST_F(PublishedTableTest, every_code_unit_writes_as_published_or_as_question_mark) {
    const auto table = ReadHexTable(dir_ / "unicode-to-bytes.tsv");
    // With 698 rows, at least 64838 of the 65536 code units must come out as '?', so the loop
    // tests the absent units as well as the listed ones.
    ASSERT_EQ(table.size(), 698u);
    // The counter is wider than 16 bits because a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const auto found = table.find(unit);
        const unsigned expected = found == table.end() ? '?' : found->second;
        const std::string written = UnicodeToAnsi(std::u16string(1, static_cast<char16_t>(unit)));
        // The cast keeps high bytes positive where char is signed: 0x80 must compare as 128.
        // ASSERT ends the loop at the first mismatch, which avoids thousands of repeated failures.
        ASSERT_EQ(static_cast<unsigned char>(written.at(0)), expected) << "code unit " << std::hex << unit;
    }
}

} // namespace
