// A stream that collects what the demo service logs; every write wakes the waiting test.
#include "tests/demo-service/log_capture.h"

// The stream uses this object as its own buffer, so what is written to it arrives in overflow or
// xsputn.
TLogCapture::TLogCapture() : stream_(this) {}

bool TLogCapture::WaitFor(std::string_view part, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The condition is tested before the first wait, so text logged earlier counts. Each wake-up
    // searches the whole text, which also finds a part split over two writes.
    return grown_.wait_for(lock, timeout, [&] { return text_.find(part) != std::string::npos; });
}

std::string TLogCapture::Text() {
    const std::lock_guard lock(mutex_);
    return text_;
}

TLogCapture::int_type TLogCapture::overflow(int_type character) {
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        const char byte = traits_type::to_char_type(character);
        xsputn(&byte, 1);
    }
    return traits_type::not_eof(character);
}

std::streamsize TLogCapture::xsputn(const char* data, std::streamsize count) {
    {
        const std::lock_guard lock(mutex_);
        text_.append(data, static_cast<std::size_t>(count));
    }
    grown_.notify_all();
    return count;
}
