// Texts between the flow's UTF-16 strings and the wide-character strings of the Windows API.
#include "win32/wide_text.h"

// Both are UTF-16 on Windows; only the character types differ, so each code unit is copied as it is.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring ToWide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

std::u16string FromWide(std::wstring_view text) {
    return {text.begin(), text.end()};
}

std::wstring WideFromAscii(std::string_view text) {
    return {text.begin(), text.end()};
}
