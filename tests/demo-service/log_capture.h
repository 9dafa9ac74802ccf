// A stream that collects what the demo service logs and lets a test wait for a line while the service runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Collects everything written to Stream(); safe to read while another thread writes.
class TLogCapture : private std::streambuf {
public:
    TLogCapture();

    std::ostream& Stream() { return stream_; }

    // Waits until the collected text holds `part`; false when it did not within `timeout`.
    bool WaitFor(std::string_view part, std::chrono::milliseconds timeout);

    // Everything collected so far.
    std::string Text();

private:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;

    std::mutex mutex_;
    std::condition_variable grown_;
    std::string text_;
    std::ostream stream_;
};
