// Reading an answer head from raw bytes.
#include "service/answer_head.h"

#include <algorithm>
#include <cctype>

namespace {

// The sizes are compared first because std::equal would otherwise read past a shorter `word`.
// tolower needs the unsigned cast, since a negative char is outside its range.
bool SameWord(std::string_view text, std::string_view word) {
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "HTTP/1.1 200 OK": the three digits after the version.
long StatusOf(std::string_view line) {
    // Twelve characters reach just past the third digit. The minor version at index 7 may be
    // anything, and 0 stands for a line without a readable status.
    if (line.size() < 12 || line.substr(0, 7) != "HTTP/1." || line[8] != ' ') {
        return 0;
    }
    long status = 0;
    for (const char digit : line.substr(9, 3)) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        status = status * 10 + (digit - '0');
    }
    return status;
}

void ReadHeaderLine(std::string_view line, TAnswerHead& head) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const std::string_view name = Trimmed(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameWord(name, "Content-Length")) {
        // Repeated lengths are all kept, as unparsed text in the order they came.
        head.ContentLengths.emplace_back(value);
    } else if (SameWord(name, "Transfer-Encoding") && !SameWord(value, "identity")) {
        // Once set, this stays set, even if a later line says "identity".
        head.Chunked = true;
    }
}

} // namespace

std::optional<TAnswerHead> ReadAnswerHead(std::string_view bytes) {
    const std::size_t end = bytes.find("\r\n\r\n");
    // No blank line yet means the head is incomplete, which is different from a complete head
    // whose Status is 0.
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    TAnswerHead head;
    // Counts the blank line too, so the body starts at this offset.
    head.Size = end + 4;
    // Keeps the last line's own line break, so every line ends in one and the search in the loop
    // always finds it. For "HTTP/1.1 200 OK" followed by "A: b", `start` goes from 15 to 21, and
    // 21 + 2 equals the size of 23, which ends the loop.
    const std::string_view lines = bytes.substr(0, end + 2);
    std::size_t start = lines.find("\r\n");
    head.Status = StatusOf(lines.substr(0, start));
    while (start + 2 < lines.size()) {
        const std::size_t next = lines.find("\r\n", start + 2);
        ReadHeaderLine(lines.substr(start + 2, next - start - 2), head);
        start = next;
    }
    return head;
}

bool IsInterimStatus(long status) {
    // 101 is left out because it ends HTTP on the connection and no further answer follows it: 100
    // and 103 are interim, 101 and 200 are not.
    return status >= 100 && status < 200 && status != 101;
}
