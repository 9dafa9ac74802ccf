// The program's log on Windows: one line a message, named by its category, for whoever debugs the program.
#pragma once

#include "service/file_access.h"

#include <string_view>

// Writes "<category>: <text>" as one line to the standard error the program was started with, where it has one (a
// console, a pipe, Wine's terminal), to the debugger's output (OutputDebugString), where tools such as a debugger or
// a debug-output viewer read it, and to the program's log file (ProgramLogFilePath), where a user who started the
// program from its icon finds it.
void WriteLog(std::string_view category, std::wstring_view text);

// The same for a text in UTF-8.
void WriteLog(std::string_view category, std::string_view utf8Text);

// The program's log file: varnolite.log in the program's state folder (service/user_folders.h:
// %LOCALAPPDATA%\Varnolite\varnolite.log), kept under a size bound with one previous file beside it
// (service/log_file.h); an empty path where the system names no such folder, and then no file is written.
TFilePath ProgramLogFilePath();

// Sends every fetch report of the service client to the log under "varnolite.service", and installs the log sink
// (service/log_sink.h) so that every WriteLogLine goes there too. Call once at program start, before the first query
// and the first window; the reports never hold the password or the address's query string.
void InstallServiceLog();
