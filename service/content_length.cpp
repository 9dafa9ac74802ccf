// The rule of an answer's Content-Length headers.
#include "service/content_length.h"

namespace {

// Strips only spaces and tabs; a blank item becomes an empty view, which DecimalNumber refuses.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A plain decimal number: digits only, not empty, within 64 bits.
std::optional<std::uint64_t> DecimalNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const char digit : text) {
        const auto value = static_cast<std::uint64_t>(digit - '0');
        // The bound is tested before multiplying, so `number` never wraps: after
        // 1844674407370955161 a final 5 gives exactly UINT64_MAX and passes, a 6 is refused.
        if (digit < '0' || digit > '9' || number > (UINT64_MAX - value) / 10) {
            return std::nullopt;
        }
        number = number * 10 + value;
    }
    return number;
}

} // namespace

TContentLength ReadContentLength(const std::vector<std::string_view>& values) {
    TContentLength length;
    for (const std::string_view value : values) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = value.find(',', start);
            // For the last item `comma` is npos, and substr clamps the count to the end. "5, 5"
            // gives 5 twice; "5," leaves an empty last item, which makes the answer invalid.
            const std::optional<std::uint64_t> number = DecimalNumber(Trimmed(value.substr(start, comma - start)));
            if (!number || (length.Bytes && *length.Bytes != *number)) {
                return {false, std::nullopt};
            }
            length.Bytes = number;
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    // With no values the loop never runs: valid, but without a length.
    return length;
}
