// The signal window's request for attention as the X server sees it: Wine turns the flashing of a window's taskbar
// button into the window manager's "demands attention" state, asked for with a client message to the root window.
#include "flow/signal_notice.h"
#include "tests/face/win32/x_connection.h"
#include "win32/picture_loader.h"
#include "win32/signal_window.h"

#include <gtest/gtest.h>

namespace {

// The X property in which Wine keeps the X window of a top-level window.
constexpr wchar_t kXWindowProperty[] = L"__wine_x11_whole_window";
// _NET_WM_STATE's first field: the state is added.
constexpr std::uint32_t kStateAdded = 1;

void HandleMessagesFor(DWORD duration) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT) {
                DispatchMessageW(&message);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    } while (GetTickCount() - start < duration);
}

// The X server's answer to the signal window's request for attention, made while another window is in front.
std::optional<TXClientMessage> AskedForAttention(TXConnection& server, std::uint32_t state) {
    const TPictureLoader pictures;
    TWin32SignalWindow signalWindow(pictures, [](std::string, bool) { return std::string(); });
    HWND window = FindWindowW(L"VarnoliteSignalWindow", nullptr);
    ShowWindow(window, SW_SHOW);
    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    HandleMessagesFor(300);
    EXPECT_EQ(signalWindow.Standing(), TWindowStanding::Behind);
    const auto xWindow = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(GetPropW(window, kXWindowProperty)));
    EXPECT_NE(xWindow, 0U);

    signalWindow.AskForAttention(TSignalNotice{u"PUT on Gbp/Usd", u"Criterion 1: met"});
    HandleMessagesFor(100);
    std::optional<TXClientMessage> asked = server.NextClientMessage(xWindow, state);
    DestroyWindow(other);
    return asked;
}

TEST(Win32Attention, a_window_behind_another_asks_the_window_manager_for_attention) {
    TXConnection server;
    ASSERT_TRUE(server.Open());
    const std::uint32_t state = server.Atom("_NET_WM_STATE");
    const std::uint32_t demandsAttention = server.Atom("_NET_WM_STATE_DEMANDS_ATTENTION");
    ASSERT_NE(state, 0U);
    ASSERT_TRUE(server.WatchRootClientMessages());

    const std::optional<TXClientMessage> asked = AskedForAttention(server, state);
    // The signal window's end leaves a quit message, which would end the next case's wait for events.
    HandleMessagesFor(0);

    ASSERT_TRUE(asked.has_value()) << "no _NET_WM_STATE request for the signal window";
    EXPECT_EQ(asked->Data[0], kStateAdded);
    EXPECT_EQ(asked->Data[1], demandsAttention);
}

} // namespace
