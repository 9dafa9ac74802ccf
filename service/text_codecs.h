// The text operations of the service query: the scrambler, the URL encoder, the time stamp and the address decoder.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The date-time value of 1970-01-01 00:00; date-time values count days since 1899-12-30 00:00.
extern const double UnixStartDate;

// The 64-symbol alphabet of Decode64; a symbol's value is its position.
extern const std::u16string Codes64;

// Swaps every ASCII digit and letter with its fixed partner; every other byte is copied. Its own inverse.
std::string str_crypt_ansi(std::string s);

// Form-style URL encoding: letters and digits as they are, space as "+", every other code unit as %XX.
// A code unit above 255 is written as the escape of the code-page byte that stands for it, or %3F without one.
std::u16string php_urlencode(std::u16string str);

// Seconds since 1970-01-01 00:00 of a date-time value, rounded half to even, as the low 32 bits.
std::int32_t DateTimeToUnix(double ConvDate);

// The local wall-clock date and time as a date-time value, with millisecond resolution.
double NowLocalDateTime();

// The local wall-clock date and time of `instant` as a date-time value, with millisecond resolution.
double LocalDateTimeAt(std::chrono::system_clock::time_point instant);

// Decodes a text written in Codes64; stops at the first character outside the alphabet.
std::u16string Decode64(std::u16string S);

// Encodes 8-bit text into Codes64 so that Decode64 gives it back (used by the build to store the service address).
std::u16string Encode64(const std::u16string& plain);
