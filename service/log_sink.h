// Where the program's own log lines go, for the parts that have no window to say it in (the signal history).
#pragma once

#include <functional>
#include <string_view>

// Takes one line of a category ("varnolite.shell", ...), in UTF-8.
using TLogSink = std::function<void(std::string_view category, std::string_view utf8Line)>;

// Installs the sink every later line goes to; the program does it once at start, before any window. Until then, lines
// are dropped.
void SetLogSink(TLogSink sink);

// Sends one line to the installed sink. A sink that fails loses the line; the caller goes on as if it had been written.
void WriteLogLine(std::string_view category, std::string_view utf8Line) noexcept;
