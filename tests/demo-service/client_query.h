// Builds signal queries exactly as the client sends them, for tests that play the client against the demo service.
#pragma once

#include <string>
#include <string_view>

// The request target of a signal query to `path` and `addressQuery` (the stored address's own query text) for a
// password given as 8-bit text in the system code page: scrambled, URL-encoded, with the local-time stamp.
std::string ClientQueryTarget(std::string_view path, std::string_view addressQuery, std::string_view password);

// The "p" value the client writes for a password (8-bit text in the system code page).
std::string ClientPasswordParameter(std::string_view password);
