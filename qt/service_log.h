// The program's log: why a service query failed, and the troubles of the parts that have no window to say them in
// (service/log_sink.h), as warnings of their category and as lines of the program's log file.
#pragma once

#include <QLoggingCategory>
#include <filesystem>

// The category of the service client's messages; warnings show by default, on stderr.
Q_DECLARE_LOGGING_CATEGORY(ServiceLogCategory)

// The program's log file: varnolite.log in the program's state folder (service/user_folders.h: $XDG_STATE_HOME, or
// ~/.local/state where that is unset or not an absolute path), kept under a size bound with one previous file beside
// it (service/log_file.h); an empty path where neither variable names a folder, and then no file is written.
std::filesystem::path ServiceLogFilePath();

// Sends every fetch report of the service client to the log as one warning, and to the log file (ServiceLogFilePath,
// as found at this call); installs the log sink (service/log_sink.h) so that every WriteLogLine goes the same way, as
// a warning of its own category. Call once at program start, before the first query and the first window; the
// reports never hold the password or the address's query string.
void InstallServiceLog();
