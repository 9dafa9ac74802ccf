// The line-cutting rule of the split written out plainly, for tests and fuzz targets to hold the real one against.
#pragma once

#include <string>
#include <vector>

namespace varnolite::reference {

// A line runs up to the next CR, LF or the end of the text; after it one CR and then one LF are skipped, each only
// if present. An empty text gives no lines.
inline std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        lines.push_back(text.substr(at, end - at));
        at = end;
        at += (at < text.size() && text[at] == u'\r') ? 1 : 0;
        at += (at < text.size() && text[at] == u'\n') ? 1 : 0;
    }
    return lines;
}

} // namespace varnolite::reference
