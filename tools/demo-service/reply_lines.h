// Scripted replies of the demo service: lines of a file with escapes for the bytes a line cannot hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Resolves the escapes \r, \n, \0 and \\ of one line; any other backslash stays as it is.
std::string UnescapeReplyLine(std::string_view line);

// Cuts a text into unescaped reply lines. Lines end at LF; a CR before it is dropped, so files saved with CR LF
// read the same (a CR meant for the reply is written \r). A final line break adds no empty line.
std::vector<std::string> ParseReplyLines(std::string_view text);

// Reads the reply lines of a file; sets `error` when it cannot be read or holds no line.
std::vector<std::string> LoadReplyLines(const std::string& path, std::string& error);
