// The program log's lines as a test reads them: standard error is sent to a file for the capture's lifetime.
#pragma once

#include "win32/windows_api.h"

#include <string>

// While it lives, what the program writes to its standard error handle (the log: win32/program_log.h) goes to a
// temporary file instead, which Text() reads back.
class TCapturedLog {
public:
    TCapturedLog();
    TCapturedLog(const TCapturedLog&) = delete;
    TCapturedLog& operator=(const TCapturedLog&) = delete;
    ~TCapturedLog();

    std::string Text() const;

private:
    HANDLE previous_;
    HANDLE file_;
};
