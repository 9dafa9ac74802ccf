// Reading the raw query text of a request: parameters are cut at "&" and decoded to bytes, never to Unicode,
// because the client sends code-page bytes.
#include "tools/demo-service/query_text.h"

#include <functional>

namespace {

// Calls `visit` with the name and raw value of every parameter, in order; stops when it returns false.
void ForEachParameter(std::string_view query,
                      const std::function<bool(std::string_view, std::string_view, std::string_view)>& visit) {
    // Runs at least once: an empty query gives one empty parameter, and "a=1&" gives "a=1" and
    // then an empty one.
    while (true) {
        const auto end = query.find('&');
        const std::string_view parameter = query.substr(0, end);
        const auto equals = parameter.find('=');
        const std::string_view name = parameter.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : parameter.substr(equals + 1);
        if (!visit(parameter, name, value) || end == std::string_view::npos) {
            return;
        }
        query.remove_prefix(end + 1);
    }
}

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

// The result is a view into `query`, so it is valid only as long as that text is.
std::optional<std::string_view> RawQueryValue(std::string_view query, std::string_view name) {
    std::optional<std::string_view> found;
    ForEachParameter(query, [&](std::string_view parameter, std::string_view key, std::string_view value) {
        // A parameter longer than its name has an equals sign: "p=" is found with an empty value,
        // while a bare "p" counts as absent.
        if (key == name && parameter.size() > key.size()) {
            found = value;
        }
        return !found;
    });
    return found;
}

std::string UrlDecodeBytes(std::string_view encoded) {
    std::string bytes;
    bytes.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Both digits must lie inside the text; otherwise -1 makes the test below fail and the "%"
        // is kept.
        const int high = i + 2 < encoded.size() ? HexValue(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? HexValue(encoded[i + 2]) : -1;
        if (encoded[i] == '%' && high >= 0 && low >= 0) {
            bytes.push_back(static_cast<char>(high * 16 + low));
            // Skips the two digits, and the loop steps past the "%" itself: "%41+b" becomes "A b".
            i += 2;
        } else {
            bytes.push_back(encoded[i] == '+' ? ' ' : encoded[i]);
        }
    }
    return bytes;
}

// Rebuilds the query in its order: masking "p" in "a=1&p=xyz" with "***" gives "a=1&p=***". Unlike
// RawQueryValue it goes through all the parameters, so repeated ones are masked too.
std::string MaskQueryValue(std::string_view query, std::string_view name, std::string_view mask) {
    std::string masked;
    bool first = true;
    ForEachParameter(query, [&](std::string_view parameter, std::string_view key, std::string_view) {
        masked += first ? "" : "&";
        first = false;
        if (key == name && parameter.size() > key.size()) {
            masked += std::string(key) + "=" + std::string(mask);
        } else {
            masked += parameter;
        }
        return true;
    });
    return masked;
}
