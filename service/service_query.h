// The service query: one HTTP GET of the signal service for one password, its reply descrambled.
#pragma once

#include "service/stored_address.h"

#include <string>

// Fetches the address prefix followed by `url` and returns the body, descrambled; empty when the fetch failed
// before any byte arrived. Part of a body cut off by a failure or a stall is returned. Never throws.
std::string DownloadFileAnsiString(std::u16string url, bool KeepAlive);

// As above with the address prefix given in Codes64 form instead of the stored one (decoded at every call).
std::string DownloadFileAnsiString(std::u16string encodedPrefix, std::u16string url, bool KeepAlive);

// Queries the signal service with `Password` (8-bit text in the system code page) and returns the service reply,
// which ends before the first zero byte of the body; empty on any failure. Never throws.
std::string tl_x(std::string Password, bool KeepAlive);

// As above at the given address instead of the stored one (its pieces are decoded at every call).
std::string tl_x(const TEncodedAddress& address, std::string Password, bool KeepAlive);
