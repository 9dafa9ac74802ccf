// Where a text too long for its place is cut.
#include "flow/text_cut.h"

namespace {

// Cuts text by UTF-16 units without splitting a surrogate pair, and adds the ellipsis only when
// something was dropped.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

std::size_t KeptLength(std::u16string_view text, std::size_t most) {
    if (text.size() <= most) {
        return text.size();
    }
    // The last kept unit would lose its partner: a letter followed by a pair, cut at 2, keeps 1.
    if (most > 0 && IsHighSurrogate(text[most - 1])) {
        return most - 1;
    }
    return most;
}

std::u16string CutWithEllipsis(std::u16string_view text, std::size_t most) {
    const std::size_t kept = KeptLength(text, most);
    if (kept == text.size()) {
        return std::u16string(text);
    }
    std::u16string cut(text.substr(0, kept));
    cut += kEllipsis;
    return cut;
}
