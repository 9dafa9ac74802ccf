// Conversions between UTF-16 and the system's ANSI code page through the system's own conversion functions.
#include "service/code_page.h"

#include <climits>
#include <windows.h>

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

// The conversions take int lengths; longer texts are cut there rather than passed with a wrapped length.
int ClampedLength(std::size_t length) {
    return length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

const wchar_t* WideUnits(std::u16string_view text) {
    return reinterpret_cast<const wchar_t*>(text.data());
}

} // namespace

std::u16string AnsiToUnicode(std::string_view ansi) {
    return AnsiToUnicode(ansi, kSystemCodePage);
}

std::u16string AnsiToUnicode(std::string_view ansi, TCodePage codePage) {
    static_assert(kSystemCodePage == CP_ACP, "the system code page is the ANSI one");
    const int byteCount = ClampedLength(ansi.size());
    const int unitCount = byteCount == 0 ? 0 : MultiByteToWideChar(codePage, 0, ansi.data(), byteCount, nullptr, 0);
    if (unitCount <= 0) {
        return {};
    }
    std::u16string text(static_cast<std::size_t>(unitCount), u'\0');
    MultiByteToWideChar(codePage, 0, ansi.data(), byteCount, reinterpret_cast<wchar_t*>(text.data()), unitCount);
    return text;
}

std::string UnicodeToAnsi(std::u16string_view text) {
    const int unitCount = ClampedLength(text.size());
    // No default character is given, so the code page's own stands for units it cannot write.
    const int byteCount =
        unitCount == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, WideUnits(text), unitCount, nullptr, 0, nullptr, nullptr);
    if (byteCount <= 0) {
        return {};
    }
    std::string ansi(static_cast<std::size_t>(byteCount), '\0');
    WideCharToMultiByte(CP_ACP, 0, WideUnits(text), unitCount, ansi.data(), byteCount, nullptr, nullptr);
    return ansi;
}

// The byte's name differs from the declaration's: the Windows headers declare a global type named byte.
bool TryUnicodeToAnsiByte(char16_t unit, unsigned char& ansiByte) {
    char bytes[2] = {};
    BOOL usedDefault = FALSE;
    const wchar_t wide = static_cast<wchar_t>(unit);
    const int written = WideCharToMultiByte(CP_ACP, 0, &wide, 1, bytes, sizeof bytes, nullptr, &usedDefault);
    // A unit written as two bytes (a double-byte code page) has no single byte that stands for it.
    if (written != 1 || usedDefault) {
        return false;
    }
    ansiByte = static_cast<unsigned char>(bytes[0]);
    return true;
}
