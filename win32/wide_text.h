// Texts between the flow's UTF-16 strings and the wide-character strings of the Windows API (also UTF-16).
#pragma once

#include <string>
#include <string_view>

std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);

// The layout tables' texts are plain ASCII.
std::wstring WideFromAscii(std::string_view text);
