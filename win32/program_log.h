// The program's log on Windows: one line a message, named by its category, for whoever debugs the program.
#pragma once

#include <string_view>

// Writes "<category>: <text>" as one line to the standard error the program was started with, where it has one (a
// console, a pipe, Wine's terminal), and to the debugger's output (OutputDebugString), where tools such as a
// debugger or a debug-output viewer read it.
void WriteLog(std::string_view category, std::wstring_view text);

// The same for a text in UTF-8.
void WriteLog(std::string_view category, std::string_view utf8Text);

// Sends every fetch report of the service client to the log under "varnolite.service". Call once at program start,
// before the first query; the reports never hold the password or the address's query string.
void InstallServiceLog();
