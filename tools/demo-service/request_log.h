// The demo service's log: one line per request, written at once, never showing the password.
#pragma once

#include <ctime>
#include <mutex>
#include <ostream>
#include <string_view>

// Writes "<local time> <method> <path>?<query with p masked> -> <outcome>" lines to a stream.
class TRequestLog {
public:
    explicit TRequestLog(std::ostream& out);

    // Logs one request; `target` is the raw request target ("/path?query"), whose "p" value is masked.
    void Write(std::time_t when, std::string_view method, std::string_view target, std::string_view outcome);

private:
    std::ostream& out_;
    std::mutex mutex_;
};
