// One line of the signal history file.
#include "service/signal_history_line.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Takes a code point that is no surrogate and at most 0x10FFFF, which Utf8 ensures, since nothing
// is checked here. The lead byte tells the length and each later byte carries six bits: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& bytes, char32_t code) {
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// A half of a surrogate pair without its other half names no character: it becomes U+FFFD, as readers of UTF-8 show
// a byte they cannot read.
std::string Utf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits, counted from 0x10000: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The low half is then skipped, or it would be read again as a lone
            // one.
            AppendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(bytes, kReplacementCharacter);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

// Quotes come out in even number, so a"b becomes "a""b" and a line break inside a field stays
// between quotes. The history file's search for its last whole record counts on both.
std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

} // namespace

std::string SignalHistoryLine(std::string_view time, const TShownSignal& shown) {
    std::string line = CsvField(time);
    line.append(",").append(CsvField(Utf8(shown.Pair)));
    for (const bool met : shown.Criteria) {
        line.append(met ? ",1" : ",0");
    }
    // The closing line break stands outside any quotes, which marks the record as whole; a line
    // without it would be cut off as a torn tail.
    line.append(",").append(CsvField(Utf8(shown.Signal))).append(shown.Changed ? ",1\n" : ",0\n");
    return line;
}
