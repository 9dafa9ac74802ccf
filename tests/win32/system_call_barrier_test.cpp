// An exception that leaves a procedure the system called (here a timer's message), or the start-up loop that runs the
// signal window's first refresh, ends the program at the barrier: a log line, the box with the exception's words,
// the exit code, and nothing unwinds through the system's frames. No timer ticks into the box.
#include "flow/mainunit.h"
#include "win32/com_apartment.h"
#include "win32/picture_loader.h"
#include "win32/startup_face.h"
#include "win32/system_call_barrier.h"
#include "win32/windows_api.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kWindowClass[] = L"VarnoliteBarrierTestWindow";

// What the handler throws; set before the window's timer fires.
void (*ThrowFromHandler)() = nullptr;

// Stands in for the error box, which no one would dismiss: writes its text on one line to standard error.
void WriteBoxToStandardError(const std::u16string& text) {
    std::string line = "box: ";
    for (const char16_t unit : text) {
        line.push_back(unit == u'\n' ? ' ' : static_cast<char>(unit));
    }
    line += "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

LRESULT CALLBACK ThrowingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallFromSystem([&]() -> LRESULT {
        if (message == WM_TIMER) {
            ThrowFromHandler();
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

// A window whose timer message throws, and the message loop that delivers it; returns only if the program goes on.
void RunThrowingTimer(void (*raise)()) {
    ThrowFromHandler = raise;
    ReplaceEndingBox(&WriteBoxToStandardError);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &ThrowingWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    // A message-only window: it needs no display, and the system delivers its timer through its procedure.
    HWND window =
        CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    SetTimer(window, 1, 10, nullptr);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
}

struct TThrowCase {
    const char* Name;
    void (*Raise)();
    const char* Words;
};

class SystemCallBarrierTest : public testing::TestWithParam<TThrowCase> {};

TEST_P(SystemCallBarrierTest, ends_the_program_with_a_log_line_and_the_box) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string words = GetParam().Words;
    EXPECT_EXIT(RunThrowingTimer(GetParam().Raise), testing::ExitedWithCode(kEndedByExceptionExitCode),
                testing::AllOf(testing::HasSubstr("varnolite.shell: ending on an exception: " + words + "\n"),
                               testing::HasSubstr("box: The program met an error it cannot recover from and must "
                                                  "close: " +
                                                  words + "\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Exceptions, SystemCallBarrierTest,
    testing::Values(TThrowCase{"out_of_memory", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
                    TThrowCase{"plain_exception", [] { throw std::runtime_error("the reply broke"); },
                               "the reply broke"},
                    TThrowCase{"of_no_standard_type", [] { throw 7; }, "an exception of unknown type"}),
    [](const testing::TestParamInfo<TThrowCase>& param) { return std::string(param.param.Name); });

} // namespace

namespace {

// A start-up whose password is taken at once, with the program's own signal window and service query.
class TAcceptingStartupFace final : public TStartupFace {
public:
    explicit TAcceptingStartupFace(TServiceQuery query) : face_(pictures_, std::move(query)) {}

    TPasswordOutcome AskPassword() override { return {mrOk, false}; }
    TMainForm& CreateSignalWindow() override { return face_.CreateSignalWindow(); }
    void RunSignalWindow() override {}

private:
    const TComApartment apartment_;
    const TPictureLoader pictures_;
    TWin32StartupFace face_;
};

// The signal window's first refresh runs from the start-up loop before any window procedure; an exception in it
// still ends the program at the barrier.
TEST(StartupBarrierTest, an_exception_in_the_first_refresh_ends_the_program_at_the_barrier) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ReplaceEndingBox(&WriteBoxToStandardError);
            TAcceptingStartupFace face([](std::string, bool) -> std::string { throw std::runtime_error("no reply"); });
            RunStartupLoopBehindBarrier(face);
        },
        testing::ExitedWithCode(kEndedByExceptionExitCode),
        testing::AllOf(testing::HasSubstr("varnolite.shell: ending on an exception: no reply\n"),
                       testing::HasSubstr("box: The program met an error it cannot recover from and must close: "
                                          "no reply\n")));
}

// Counts the timer ticks that reach the thread while it stands in for the error box, for a little longer than the
// status line's timer takes to tick, and writes the count to standard error.
void CountTicksInTheBox(const std::u16string& /*text*/) {
    int ticks = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1500) {
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            ++ticks;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_TIMER);
    }
    const std::string line = "ticks in the box: " + std::to_string(ticks) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The box's own message loop would deliver the signal window's ticks, and run a refresh or an animation step on the
// program's way out: every timer stops before the box shows.
TEST(StartupBarrierTest, the_ending_box_gets_no_timer_tick) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ReplaceEndingBox(&CountTicksInTheBox);
            TAcceptingStartupFace face([](std::string, bool) { return std::string(); });
            // The creation handler starts both timers around a first refresh that gets no reply.
            face.CreateSignalWindow().FormCreate();
            CallFromSystem([] { throw std::runtime_error("the reply broke"); });
        },
        testing::ExitedWithCode(kEndedByExceptionExitCode), testing::HasSubstr("ticks in the box: 0\n"));
}

} // namespace
