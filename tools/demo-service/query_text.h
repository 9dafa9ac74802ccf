// Reading the raw query text of a request the way the client wrote it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The raw, still encoded value of the first parameter `name` of a query text ("a=1&b=2"); none when absent.
std::optional<std::string_view> RawQueryValue(std::string_view query, std::string_view name);

// Decodes form-style URL encoding into bytes: %XX becomes that byte and "+" a space. A "%" not followed by two
// hexadecimal digits stays as it is.
std::string UrlDecodeBytes(std::string_view encoded);

// The query text with the value of every parameter `name` replaced by `mask`, for logs that must not show it.
std::string MaskQueryValue(std::string_view query, std::string_view name, std::string_view mask);
