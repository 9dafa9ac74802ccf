// An exception that leaves a procedure the system called (here a timer's message) ends the program at the barrier:
// a log line, the box with the exception's words, the exit code, and nothing unwinds through the system's frames.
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
void (*throwFromHandler)() = nullptr;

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
            throwFromHandler();
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

// A window whose timer message throws, and the message loop that delivers it; returns only if the program goes on.
void RunThrowingTimer(void (*raise)()) {
    throwFromHandler = raise;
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
