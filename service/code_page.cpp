// Conversions between UTF-16 and Windows-1252 with best fit, through the generated tables; other code pages are read
// through the C library's converter.
#include "service/code_page.h"

#include "service/code_page_table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// The code page's default character for code units it cannot write.
constexpr char kDefaultCharacter = '?';

constexpr TCodePage kWindows1252 = 1252;
constexpr TCodePage kUtf8 = 65001;

// What a byte that starts no character reads as.
constexpr char16_t kReplacementCharacter = 0xFFFD;

// The converter's name of a Windows code page: glibc knows them as CP932, CP936, ...; UTF-8 by its own name.
std::string ConverterName(TCodePage codePage) {
    return codePage == kUtf8 ? "UTF-8" : "CP" + std::to_string(codePage);
}

struct TConverterCloser {
    void operator()(iconv_t converter) const { iconv_close(converter); }
};
using TConverter = std::unique_ptr<std::remove_pointer_t<iconv_t>, TConverterCloser>;

// Appends UTF-16LE bytes as code units, whatever the machine's byte order.
void AppendUtf16Le(std::u16string& text, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(low | (high << 8)));
    }
}

// Reads `ansi` through the converter; a byte it cannot read becomes U+FFFD and the reading goes on after it.
std::u16string ConvertedText(iconv_t converter, std::string_view ansi) {
    std::u16string text;
    text.reserve(ansi.size());
    std::array<char, 4096> chunk{};
    // iconv takes a non-const input pointer but never writes through it.
    char* in = const_cast<char*>(ansi.data());
    std::size_t inLeft = ansi.size();
    while (inLeft > 0) {
        char* out = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        AppendUtf16Le(text, chunk.data(), chunk.size() - outLeft);
        if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
            continue;
        }
        // An invalid or cut-off sequence: its first byte stands for nothing; the reading resumes at the next.
        text.push_back(kReplacementCharacter);
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return text;
}

std::u16string TableText(std::string_view ansi) {
    std::u16string text;
    text.reserve(ansi.size());
    for (const char byte : ansi) {
        text.push_back(kCodePageByteToUnit[static_cast<unsigned char>(byte)]);
    }
    return text;
}

} // namespace

std::u16string AnsiToUnicode(std::string_view ansi) {
    return TableText(ansi);
}

std::u16string AnsiToUnicode(std::string_view ansi, TCodePage codePage) {
    if (codePage == kSystemCodePage || codePage == kWindows1252) {
        return TableText(ansi);
    }
    const iconv_t opened = iconv_open("UTF-16LE", ConverterName(codePage).c_str());
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    const TConverter converter(opened);
    return ConvertedText(converter.get(), ansi);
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
