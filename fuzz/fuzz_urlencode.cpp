// Fuzz target: php_urlencode together with the code-page conversions the password goes through on its way out.
#include "fuzz/fuzz_support.h"
#include "service/code_page.h"
#include "service/text_codecs.h"

#include <optional>

namespace {

bool IsAsciiAlnum(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

std::u16string Escape(unsigned byte) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    return {u'%', kHex[byte >> 4], kHex[byte & 15]};
}

// One code unit as the encoder must write it.
std::u16string ModelEncodeUnit(char16_t unit) {
    if (IsAsciiAlnum(unit)) {
        return {unit};
    }
    if (unit == u' ') {
        return u"+";
    }
    if (unit <= 255) {
        return Escape(unit);
    }
    unsigned char byte = 0;
    return TryUnicodeToAnsiByte(unit, byte) ? Escape(byte) : Escape('?');
}

int HexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    return (unit >= u'A' && unit <= u'F') ? unit - u'A' + 10 : -1;
}

// Reads encoder output back into bytes; no value when it holds anything but letters, digits, "+" and "%XX" with
// two upper-case hexadecimal digits.
std::optional<std::string> DecodeFormText(const std::u16string& encoded) {
    std::string bytes;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char16_t unit = encoded[i];
        if (IsAsciiAlnum(unit) || unit == u'+') {
            bytes.push_back(unit == u'+' ? ' ' : static_cast<char>(unit));
            continue;
        }
        if (unit != u'%' || i + 2 >= encoded.size() || HexValue(encoded[i + 1]) < 0 || HexValue(encoded[i + 2]) < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2])));
        i += 2;
    }
    return bytes;
}

// Where the code page lacks a code unit from 128 to 159 (U+0080, for one), the escape keeps the unit's own value;
// everywhere else the decoded byte is the one the code page writes for the unit.
bool MatchesCodePage(const std::u16string& text, const std::string& decoded) {
    const std::string ansi = UnicodeToAnsi(text);
    if (ansi.size() != text.size() || decoded.size() != text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const bool keepsOwnValue = text[i] <= 255 && !TryUnicodeToAnsiByte(text[i], byte);
        const auto expected = keepsOwnValue ? static_cast<char>(text[i]) : ansi[i];
        if (decoded[i] != expected) {
            return false;
        }
    }
    return true;
}

void CheckEncoding(const std::u16string& text) {
    const std::u16string encoded = php_urlencode(text);
    std::u16string expected;
    for (const char16_t unit : text) {
        expected += ModelEncodeUnit(unit);
    }
    FuzzCheck(encoded == expected, "each code unit is written as letter, digit, + or its escape");
    const std::optional<std::string> decoded = DecodeFormText(encoded);
    FuzzCheck(decoded.has_value(), "the output holds only letters, digits, + and %XX escapes");
    FuzzCheck(MatchesCodePage(text, *decoded), "decoding the output gives the text in the code page");
}

// The password's road: code page, scrambler, back to UTF-16, URL encoding; the service must read back the
// scrambled bytes exactly.
void CheckPasswordRoad(const std::u16string& password) {
    const std::string scrambled = str_crypt_ansi(UnicodeToAnsi(password));
    const std::optional<std::string> onTheWire = DecodeFormText(php_urlencode(AnsiToUnicode(scrambled)));
    FuzzCheck(onTheWire == scrambled, "the encoded password decodes to the scrambled bytes");
}

void CheckCodePageRoundTrip(const std::string& bytes) {
    const std::u16string text = AnsiToUnicode(bytes);
    FuzzCheck(text.size() == bytes.size(), "every byte is one code unit");
    FuzzCheck(UnicodeToAnsi(text) == bytes, "every byte survives the way to UTF-16 and back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::string_view_literals;
    FuzzedDataProvider input(data, size);
    // Characters that stress the encoder and the code page: the unescaped set, escaped punctuation, the C1 range,
    // Latin-1, code-page characters above 255, best-fit only, and units the code page lacks (lone surrogates).
    constexpr std::u16string_view kCommon =
        u"aZ9 +%-_.~\x00\x7F\x80\x81\x9F\xE9\xFF\u20AC\u201C\u0152\u0100\u0416\xD800"sv;
    const std::u16string text = ConsumeMixedText(input, kCommon, 1024);
    CheckEncoding(text);
    CheckPasswordRoad(text);
    CheckCodePageRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
