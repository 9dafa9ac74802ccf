// Conversions between UTF-16 and the system's 8-bit code page (Windows-1252 with its best-fit table).
#pragma once

#include <string>
#include <string_view>

// Reads 8-bit text as UTF-16, one code unit per byte, through the code page's byte table.
std::u16string AnsiToUnicode(std::string_view ansi);

// Reads one byte of 8-bit text as AnsiToUnicode does.
char16_t AnsiToUnicode(char byte);

// Writes UTF-16 text as 8-bit text: exact round trips and best-fit equivalents where the code page has them,
// "?" for every other code unit.
std::string UnicodeToAnsi(std::u16string_view text);

// Returns the code-page byte that stands for one UTF-16 code unit, or no value where the code page has none.
bool TryUnicodeToAnsiByte(char16_t unit, unsigned char& byte);
