// Watches an X display for a top-level window with a given title to be mapped.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct _XDisplay;
union _XEvent;

// A connection to $DISPLAY that sees every top-level window created after it was made. Xlib stays out of this
// header: its macros (None, Bool, Status) clash with other headers.
class TMappedWindowWatch {
public:
    // Connects and starts watching; throws std::runtime_error when there is no display.
    explicit TMappedWindowWatch(std::string title);

    // Waits until a window created since the watch began and titled exactly `title` is mapped. False at `deadline`,
    // or as soon as `keepWaiting` returns false (it is asked about every 50 ms).
    bool WaitUntilMapped(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& keepWaiting);

private:
    bool Announces(const _XEvent& event);
    bool TitledAndMapped(unsigned long window);
    std::string TitleOf(unsigned long window);

    struct TDisplayCloser {
        void operator()(_XDisplay* display) const;
    };

    std::string title_;
    std::unique_ptr<_XDisplay, TDisplayCloser> display_;
    unsigned long root_ = 0;
    unsigned long netWmName_ = 0;
    unsigned long utf8String_ = 0;
};
