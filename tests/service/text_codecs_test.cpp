// Tests of the scrambler, the URL encoder and the address codec.
#include "service/codes64_alphabet.h"
#include "service/text_codecs.h"
#include "tests/service/case_table.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Gives the 256 byte values in ascending order, so the index of a byte is also its value. NUL is
// among them, so the text must be handled by its length.
std::string AllBytes() {
    std::string bytes;
    // The counter is an int because an 8-bit one would wrap to 0 after 255 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// The three class tests compare plain ASCII ranges, so the locale plays no part and bytes from 128
// up belong to no class.
bool IsDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

bool IsLower(unsigned char byte) {
    return byte >= 'a' && byte <= 'z';
}

bool IsUpper(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z';
}

// The same function scrambles and restores, which works because the bytes are swapped in pairs.
TEST(Scrambler, applied_twice_gives_every_byte_back) {
    const std::string bytes = AllBytes();
    EXPECT_EQ(str_crypt_ansi(str_crypt_ansi(bytes)), bytes);
}

TEST(Scrambler, swaps_digits_and_letters_within_their_class_and_keeps_every_other_byte) {
    const std::string bytes = AllBytes();
    const std::string scrambled = str_crypt_ansi(bytes);
    // Stops the test on a length difference, since the loop below reads both strings at the same
    // index.
    ASSERT_EQ(scrambled.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 128 up would be negative and be
        // reported as such.
        const auto in = static_cast<unsigned char>(bytes[i]);
        const auto out = static_cast<unsigned char>(scrambled[i]);
        if (IsDigit(in) || IsLower(in) || IsUpper(in)) {
            EXPECT_NE(out, in) << "byte " << int(in) << " is paired with itself";
            EXPECT_EQ(IsDigit(out), IsDigit(in)) << "byte " << int(in);
            EXPECT_EQ(IsLower(out), IsLower(in)) << "byte " << int(in);
            EXPECT_EQ(IsUpper(out), IsUpper(in)) << "byte " << int(in);
        } else {
            EXPECT_EQ(out, in) << "byte " << int(in);
        }
    }
}

// The service holds the same pairs; a change here locks every subscriber out.
TEST(Scrambler, uses_the_pairs_the_service_knows) {
    // Each position maps to the symbol below it and back: 0 stands over 7, and 7 stands over 0.
    EXPECT_EQ(str_crypt_ansi("0123456789"), "7496183052");
    EXPECT_EQ(str_crypt_ansi("abcdefghijklmnopqrstuvwxyz"), "qwnxkszmupevhcyjatfrilbdog");
    EXPECT_EQ(str_crypt_ansi("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "QWNXKSZMUPEVHCYJATFRILBDOG");
    // The length 9 is given because the text holds a NUL, where a plain literal would end. The
    // letters and digits change (v to l, 1 to 4, 7 to 0), while the punctuation, the NUL and the
    // two high bytes stay.
    EXPECT_EQ(str_crypt_ansi(std::string("v1.7v;\0\x80\xE9", 9)), std::string("l4.0l;\0\x80\xE9", 9));
}

using TEncodeCase = TCase<std::u16string, std::u16string>;

class UrlEncodeTest : public testing::TestWithParam<TEncodeCase> {};

TEST_P(UrlEncodeTest, escapes_everything_but_letters_digits_and_space) {
    EXPECT_EQ(php_urlencode(GetParam().Input), GetParam().Expected);
}

// Space becomes "+", so a real plus has to become %2B to stay distinguishable. The NUL case is
// built by count because a literal would arrive as an empty string. Unit 0x80 and the euro sign
// both give %80, so the encoding can't be undone without loss.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEncodeTest,
    testing::Values(TEncodeCase{u"", u""}, TEncodeCase{u"azAZ09", u"azAZ09"}, TEncodeCase{u"a b", u"a+b"},
                    TEncodeCase{u"+", u"%2B"}, TEncodeCase{u"%", u"%25"}, TEncodeCase{u"-_.~", u"%2D%5F%2E%7E"},
                    TEncodeCase{u"&=?/", u"%26%3D%3F%2F"}, TEncodeCase{std::u16string(1, u'\0'), u"%00"},
                    TEncodeCase{u"\x7F\x80\xFF", u"%7F%80%FF"}, TEncodeCase{u"\u00E9", u"%E9"},
                    // above 255: the escape of the code-page byte for the code unit, %3F where there is none
                    TEncodeCase{u"\u20AC", u"%80"}, TEncodeCase{u"\u201C\u201D", u"%93%94"},
                    TEncodeCase{u"\u0100", u"%41"}, TEncodeCase{u"\u4E2D\u0416", u"%3F%3F"}));

// A repeated symbol would stand for two values and could not be decoded; the set drops repeats, so
// its size reveals one.
TEST(Codes64, holds_64_distinct_symbols) {
    ASSERT_EQ(Codes64.size(), 64u);
    EXPECT_EQ(std::set<char16_t>(Codes64.begin(), Codes64.end()).size(), 64u);
}

using TDecodeCase = TCase<std::u16string, std::u16string>;

class Decode64Test : public testing::TestWithParam<TDecodeCase> {};

TEST_P(Decode64Test, decodes_until_the_first_outside_character) {
    EXPECT_EQ(Decode64(GetParam().Input), GetParam().Expected);
}

// Symbols by value (the cases are built before Codes64 itself is initialised, so they read its literal).
const std::u16string kS0(1, kCodes64Alphabet[0]);
// Value 4 is 000100 in binary: after symbol 0 it completes one zero byte and leaves the bits 0100,
// which must be dropped even though they are not zero.
const std::u16string kS4(1, kCodes64Alphabet[4]);
const std::u16string kS63(1, kCodes64Alphabet[63]);

// Each symbol carries six bits, highest first, and a byte appears once eight are there. One symbol
// therefore gives nothing, two give one byte, and four give three. Values 0, 63, 0, 63 join to
// 00000011 11110000 00111111, that is 03 F0 3F. An outside character such as "=" ends the
// decoding, and symbols after it are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, Decode64Test,
                         testing::Values(TDecodeCase{u"", u""}, TDecodeCase{kS63, u""},
                                         TDecodeCase{kS63 + kS63, u"\u00FF"},
                                         TDecodeCase{kS63 + kS63 + kS63, u"\u00FF\u00FF"},
                                         TDecodeCase{kS63 + kS63 + kS63 + kS63, u"\u00FF\u00FF\u00FF"},
                                         TDecodeCase{kS0 + kS4, std::u16string(1, u'\0')},
                                         TDecodeCase{kS0 + kS63 + kS0 + kS63, std::u16string(u"\u0003\u00F0\u003F", 3)},
                                         TDecodeCase{kS63 + kS63 + u"=" + kS63 + kS63, u"\u00FF"},
                                         TDecodeCase{u"=" + kS63 + kS63, u""},
                                         TDecodeCase{kS63 + kS63 + u"\u00FF" + kS63, u"\u00FF"}));

TEST(Encode64, is_undone_by_Decode64_for_every_length_and_byte) {
    std::u16string bytes;
    for (char16_t byte = 0; byte < 256; ++byte) {
        bytes.push_back(byte);
    }
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        // Takes the last bytes rather than the first, so each length starts with another byte
        // value; length 0 gives an empty text.
        const std::u16string plain = bytes.substr(bytes.size() - length);
        const std::u16string encoded = Encode64(plain);
        // Eight bits a byte, six a symbol, rounded up with no padding: 1 byte takes 2 symbols, 2
        // take 3, and 3 take 4.
        ASSERT_EQ(encoded.size(), (length * 8 + 5) / 6);
        ASSERT_EQ(Decode64(encoded), plain) << "length " << length;
    }
}

} // namespace
