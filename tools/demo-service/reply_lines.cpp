// Scripted replies of the demo service: reading a reply file and resolving its escapes.
#include "tools/demo-service/reply_lines.h"

#include <fstream>
#include <sstream>

std::string UnescapeReplyLine(std::string_view line) {
    std::string result;
    result.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The NUL stands for the end of the line and matches none of the escapes, so a trailing
        // backslash is kept.
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (line[i] != '\\' || (next != 'r' && next != 'n' && next != '0' && next != '\\')) {
            result.push_back(line[i]);
            continue;
        }
        result.push_back(next == 'r' ? '\r' : next == 'n' ? '\n' : next == '0' ? '\0' : '\\');
        // Skips the escaped character, so that the second of two backslashes does not start
        // another escape.
        ++i;
    }
    return result;
}

std::vector<std::string> ParseReplyLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Files with Windows line ends give the same replies; a carriage return meant for the
        // reply is written as an escape.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(UnescapeReplyLine(line));
        // A newline at the end of the text adds no extra reply, but a blank line in between is an
        // empty reply.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::vector<std::string> LoadReplyLines(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return {};
    }
    std::ostringstream content;
    content << file.rdbuf();
    auto lines = ParseReplyLines(content.str());
    // Only an empty file gives no lines, since a single newline already makes one empty reply.
    if (lines.empty()) {
        error = path + " holds no reply line";
    }
    return lines;
}
