// Tests of the wait the Windows fetch does on the UI thread: the system is answered, the program's handlers are not
// run.
#include "service/windows/answering_wait.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

namespace {

using namespace std::chrono_literals;

// What the window procedure of the test's window was given.
struct TSeen {
    int Sent = 0;
    int Keys = 0;
    int Timers = 0;
};

TSeen Seen;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_APP:
        ++Seen.Sent;
        return 0;
    case WM_KEYDOWN:
        ++Seen.Keys;
        return 0;
    case WM_TIMER:
        ++Seen.Timers;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A message-only window of this thread that counts what reaches its procedure.
class TCountingWindow {
public:
    TCountingWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &CountingProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VarnoliteAnsweringWaitTest";
        RegisterClassW(&windowClass);
        handle_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
        Seen = {};
    }
    ~TCountingWindow() { DestroyWindow(handle_); }
    TCountingWindow(const TCountingWindow&) = delete;
    TCountingWindow& operator=(const TCountingWindow&) = delete;

    HWND Handle() const { return handle_; }

private:
    HWND handle_ = nullptr;
};

TEST(AnsweringWait, sent_messages_are_answered_while_input_and_timers_stay_queued) {
    const TCountingWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    PostMessageW(window.Handle(), WM_KEYDOWN, 'A', 0);
    SetTimer(window.Handle(), 1, 10, nullptr);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Another thread sends to the waiting one and waits for the answer before it ends the wait.
    std::thread sender([&window, done] {
        std::this_thread::sleep_for(100ms);
        SendMessageW(window.Handle(), WM_APP, 0, 0);
        SetEvent(done);
    });

    const bool signalled = WaitAnsweringSystem(done, TFetchClock::now() + 10s);
    sender.join();
    CloseHandle(done);

    EXPECT_TRUE(signalled);
    EXPECT_EQ(Seen.Sent, 1);
    EXPECT_EQ(Seen.Keys, 0);
    EXPECT_EQ(Seen.Timers, 0);
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, window.Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_TRUE(PeekMessageW(&message, window.Handle(), WM_TIMER, WM_TIMER, PM_REMOVE));
    KillTimer(window.Handle(), 1);
}

TEST(AnsweringWait, ends_at_its_time_when_nothing_is_signalled) {
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const TFetchClock::time_point start = TFetchClock::now();
    EXPECT_FALSE(WaitAnsweringSystem(never, start + 300ms));
    EXPECT_GE(TFetchClock::now() - start, 300ms);
    CloseHandle(never);
}

} // namespace
