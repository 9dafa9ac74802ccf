// Conversions between UTF-16 and Windows-1252 with best fit, through the generated tables.
#include "service/code_page.h"

#include "service/code_page_table.h"

#include <algorithm>

namespace {

// The code page's default character for code units it cannot write.
constexpr char kDefaultCharacter = '?';

} // namespace

std::u16string AnsiToUnicode(std::string_view ansi) {
    std::u16string text;
    text.reserve(ansi.size());
    for (const char byte : ansi) {
        text.push_back(AnsiToUnicode(byte));
    }
    return text;
}

char16_t AnsiToUnicode(char byte) {
    return kCodePageByteToUnit[static_cast<unsigned char>(byte)];
}

bool TryUnicodeToAnsiByte(char16_t unit, unsigned char& byte) {
    const auto found = std::lower_bound(kCodePageUnitToByte.begin(), kCodePageUnitToByte.end(), unit,
                                        [](const TUnitToByte& entry, char16_t key) { return entry.Unit < key; });
    if (found == kCodePageUnitToByte.end() || found->Unit != unit) {
        return false;
    }
    byte = found->Byte;
    return true;
}

std::string UnicodeToAnsi(std::u16string_view text) {
    std::string ansi;
    ansi.reserve(text.size());
    for (const char16_t unit : text) {
        unsigned char byte = 0;
        ansi.push_back(TryUnicodeToAnsiByte(unit, byte) ? static_cast<char>(byte) : kDefaultCharacter);
    }
    return ansi;
}
