// The generated tables of the code page (see tools/codepage-table); code_page.h is the interface to use.
#pragma once

#include <array>
#include <cstdint>

// One code unit that the code page can write, and the byte it becomes.
struct TUnitToByte {
    char16_t Unit;
    std::uint8_t Byte;
};

// How each byte reads as UTF-16, indexed by the byte.
extern const std::array<char16_t, 256> kCodePageByteToUnit;

// Every code unit the code page can write, sorted by code unit; any other code unit has no byte.
extern const std::array<TUnitToByte, 698> kCodePageUnitToByte;
