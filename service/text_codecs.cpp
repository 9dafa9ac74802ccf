// The text operations of the service query: the scrambler, the URL encoder, the time stamp and the address codec.
#include "service/text_codecs.h"

#include "service/code_page.h"
#include "service/codes64_alphabet.h"

#include <cmath>

const double UnixStartDate = 25569.0;

const std::u16string Codes64 = Codes64Alphabet;

namespace {

// The codec reads the literal itself, so that it works even while other globals are still being initialised.
constexpr std::u16string_view Alphabet = Codes64Alphabet;

// Each digit's partner, indexed by the digit; the service uses the same pairs.
constexpr char DigitPartners[] = "7496183052";

// Each letter's partner, indexed by the letter; upper and lower case share the pairs so no letter changes case.
constexpr char LetterPartners[] = "qwnxkszmupevhcyjatfrilbdog";

constexpr double SecondsPerDay = 86400.0;

char ScrambledByte(char byte) {
    if (byte >= '0' && byte <= '9')
        return DigitPartners[byte - '0'];
    if (byte >= 'a' && byte <= 'z')
        return LetterPartners[byte - 'a'];
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<char>(LetterPartners[byte - 'A'] - 'a' + 'A');
    return byte;
}

bool IsAsciiLetterOrDigit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

void AppendEscape(std::u16string& out, unsigned char byte) {
    constexpr char16_t HexDigits[] = u"0123456789ABCDEF";
    out.push_back(u'%');
    out.push_back(HexDigits[byte >> 4]);
    out.push_back(HexDigits[byte & 0x0F]);
}

// The byte whose escape stands for a code unit: the unit itself up to 255, above that the code-page byte that
// writes it, so the service reads back the same byte; "?" where the code page has none.
unsigned char EscapedByte(char16_t unit) {
    if (unit <= 0xFF)
        return static_cast<unsigned char>(unit);
    unsigned char byte = '?';
    TryUnicodeToAnsiByte(unit, byte);
    return byte;
}

// Rounds to the nearest integer, ties to the even neighbour, whatever rounding mode the thread has set.
double RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int Codes64Value(char16_t symbol) {
    const auto position = Alphabet.find(symbol);
    return position == std::u16string_view::npos ? -1 : static_cast<int>(position);
}

} // namespace

std::string str_crypt_ansi(std::string s) {
    for (char& byte : s)
        byte = ScrambledByte(byte);
    return s;
}

std::u16string php_urlencode(std::u16string str) {
    std::u16string encoded;
    encoded.reserve(str.size() * 3);
    for (const char16_t unit : str) {
        if (IsAsciiLetterOrDigit(unit))
            encoded.push_back(unit);
        else if (unit == u' ')
            encoded.push_back(u'+');
        else
            AppendEscape(encoded, EscapedByte(unit));
    }
    return encoded;
}

std::int32_t DateTimeToUnix(double ConvDate) {
    const double seconds = RoundHalfToEven((ConvDate - UnixStartDate) * SecondsPerDay);
    if (!std::isfinite(seconds))
        return 0;
    // Only the low 32 bits are kept; fmod of an integral value is exact and brings it into range first.
    const auto low = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(seconds, 4294967296.0)));
    return static_cast<std::int32_t>(low);
}

std::u16string Decode64(std::u16string S) {
    std::u16string decoded;
    unsigned accumulator = 0;
    int bit_count = 0;
    for (const char16_t symbol : S) {
        const int value = Codes64Value(symbol);
        if (value < 0)
            break;
        accumulator = accumulator * 64 + static_cast<unsigned>(value);
        bit_count += 6;
        if (bit_count >= 8) {
            bit_count -= 8;
            decoded.push_back(static_cast<char16_t>(accumulator >> bit_count));
            accumulator %= 1u << bit_count;
        }
    }
    return decoded;
}

std::u16string Encode64(const std::u16string& plain) {
    std::u16string encoded;
    unsigned accumulator = 0;
    int bit_count = 0;
    for (const char16_t character : plain) {
        accumulator = (accumulator << 8) | (character & 0xFFu);
        bit_count += 8;
        while (bit_count >= 6) {
            bit_count -= 6;
            encoded.push_back(Alphabet[(accumulator >> bit_count) & 63u]);
            accumulator %= 1u << bit_count;
        }
    }
    if (bit_count > 0)
        encoded.push_back(Alphabet[(accumulator << (6 - bit_count)) & 63u]);
    return encoded;
}
