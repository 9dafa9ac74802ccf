// Conversions between UTF-16 and the system's 8-bit code page: on Windows the system's own ANSI code page, elsewhere
// Windows-1252 with its best-fit table.
#pragma once

#include <string>
#include <string_view>

// A code page by its Windows number (1252, 932, 65001 for UTF-8, ...); kSystemCodePage stands for the system's.
using TCodePage = unsigned;

// The system's code page: the ANSI code page on Windows (CP_ACP), Windows-1252 elsewhere.
inline constexpr TCodePage kSystemCodePage = 0;

// Reads 8-bit text in the system code page as UTF-16.
std::u16string AnsiToUnicode(std::string_view ansi);

// Reads 8-bit text in `codePage` as UTF-16, character by character: a double-byte character or a UTF-8 sequence is
// read whole, never byte by byte. Bytes that form no character read as the code page's stand-in (U+FFFD in UTF-8);
// a code page the system cannot convert from gives the empty text. On Windows the system converts
// (MultiByteToWideChar, flags 0); elsewhere Windows-1252 is read through its table and any other code page through
// the C library's converter (iconv).
std::u16string AnsiToUnicode(std::string_view ansi, TCodePage codePage);

// Writes UTF-16 text as 8-bit text: exact round trips and best-fit equivalents where the code page has them,
// "?" for every other code unit.
std::string UnicodeToAnsi(std::u16string_view text);

// Returns the code-page byte that stands for one UTF-16 code unit, or no value where the code page has none.
bool TryUnicodeToAnsiByte(char16_t unit, unsigned char& byte);
