// The signal window's commands in its system menu: the entries as the system and screen readers see them, the flow's
// check mark, and the commands delivered as the system delivers them (WM_SYSCOMMAND), the menu opened from the
// keyboard's menu key and a right click on the window's face, and where the window stands for the user.
#include "flow/signal_commands.h"
#include "win32/com_apartment.h"
#include "win32/picture_loader.h"
#include "win32/signal_window.h"
#include "win32/signal_window_menu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A history that hands out one file to open.
class TFileHistory final : public TSignalHistory {
public:
    void Append(const TShownSignal& /*shown*/) noexcept override {}
    std::optional<TFilePath> OpenableFile() noexcept override { return File; }

    std::optional<TFilePath> File;
};

// An entry of a menu as the system holds it.
struct TMenuEntry {
    UINT Type = 0;
    UINT State = 0;
    UINT Id = 0;
    std::wstring Text;
};

TMenuEntry ReadEntry(HMENU menu, int position) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) {
        return {};
    }
    return {info.fType, info.fState, info.wID, text};
}

bool Checked(HWND window, TSignalCommand command) {
    return (GetMenuState(GetSystemMenu(window, FALSE), TSignalWindowMenu::CommandId(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

// Handles the thread's messages for `duration`, a quit message left by another window included.
void HandleMessagesFor(DWORD duration) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    } while (GetTickCount() - start < duration);
}

// What a popup menu that opened on this thread showed: its menu and the texts of its items. Screen readers name a
// standard menu's items by these texts; Wine's accessibility library does not describe menus (it answers
// E_NOTIMPL for a window's system menu object and a client object without children for the popup), so the texts are
// read from the menu the popup shows.
struct TOpenedMenu {
    HMENU Menu = nullptr;
    std::vector<std::wstring> Texts;
};

TOpenedMenu ReadOpenedMenu(HWND popup) {
    TOpenedMenu opened;
    opened.Menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    const int count = opened.Menu != nullptr ? GetMenuItemCount(opened.Menu) : 0;
    for (int position = 0; position < count; ++position) {
        opened.Texts.push_back(ReadEntry(opened.Menu, position).Text);
    }
    return opened;
}

// Watches, from the thread's timer ticks (which a menu's modal loop handles too), for a popup menu on the screen:
// reads it and closes it; closes whatever menu is open after five seconds without one.
std::optional<TOpenedMenu> Opened;
DWORD WatchStart = 0;

void CALLBACK WatchForMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup != nullptr && IsWindowVisible(popup)) {
        Opened = ReadOpenedMenu(popup);
        EndMenu();
    } else if (GetTickCount() - WatchStart > 5000) {
        EndMenu();
    }
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    EndMenu();
}

// Presses the keys in order and lets them go in the reverse order, as the user's keyboard does.
void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class SignalWindowMenuTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = FindWindowW(L"VarnoliteSignalWindow", nullptr);
        ASSERT_NE(window_, nullptr);
    }

    void Choose(TSignalCommand command) {
        SendMessageW(window_, WM_SYSCOMMAND, TSignalWindowMenu::CommandId(command), 0);
    }

    const TComApartment apartment_;
    const TPictureLoader pictures_;
    TFileHistory history_;
    TWin32SignalWindow signalWindow_{pictures_, [](std::string, bool) { return std::string(); }, &history_};
    HWND window_ = nullptr;
};

TEST_F(SignalWindowMenuTest, the_commands_end_the_system_menu_below_a_separator) {
    HMENU menu = GetSystemMenu(window_, FALSE);
    ASSERT_NE(menu, nullptr);
    const auto commands = SignalWindowCommands();
    const int count = GetMenuItemCount(menu);
    const int first = count - static_cast<int>(commands.size());
    ASSERT_GT(first, 1);
    EXPECT_NE(ReadEntry(menu, first - 1).Type & MFT_SEPARATOR, 0U);
    std::vector<UINT> ids;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const TMenuEntry entry = ReadEntry(menu, first + static_cast<int>(index));
        const std::wstring text(commands[index].Text.begin(), commands[index].Text.end());
        EXPECT_EQ(entry.Text, text);
        EXPECT_EQ(entry.Id, TSignalWindowMenu::CommandId(commands[index].Command)) << "entry " << index;
        // WM_SYSCOMMAND gives the system the low four bits, and the ids from 0xF000 up to its own commands.
        EXPECT_EQ(entry.Id % 16, 0U) << "entry " << index;
        EXPECT_LT(entry.Id, 0xF000U) << "entry " << index;
        EXPECT_EQ(entry.State & MFS_CHECKED, 0U) << "entry " << index;
        EXPECT_EQ(TSignalWindowMenu::CommandOf(entry.Id), commands[index].Command) << "entry " << index;
        for (UINT other : ids) {
            EXPECT_NE(entry.Id, other) << "entry " << index;
        }
        ids.push_back(entry.Id);
    }
}

TEST(SignalWindowMenuIds, the_system_commands_are_none_of_the_windows_own) {
    for (WPARAM command : {WPARAM{SC_CLOSE}, WPARAM{SC_MINIMIZE}, WPARAM{SC_MOVE}, WPARAM{SC_KEYMENU}, WPARAM{0}}) {
        EXPECT_FALSE(TSignalWindowMenu::CommandOf(command).has_value()) << std::hex << command;
    }
}

TEST_F(SignalWindowMenuTest, mute_chosen_mutes_and_marks_its_entry_until_chosen_again) {
    // Each choice as the system delivers it, the low bits it keeps for itself set or not.
    const struct {
        WPARAM LowBits;
        bool Muted;
    } choices[] = {{0, true}, {0, false}, {0x2, true}};
    for (const auto& choice : choices) {
        SendMessageW(window_, WM_SYSCOMMAND, TSignalWindowMenu::CommandId(TSignalCommand::MuteAlert) | choice.LowBits,
                     0);
        EXPECT_EQ(signalWindow_.Form().Muted(), choice.Muted);
        EXPECT_EQ(Checked(window_, TSignalCommand::MuteAlert), choice.Muted);
        EXPECT_FALSE(Checked(window_, TSignalCommand::OpenSignalHistory));
    }
}

TEST_F(SignalWindowMenuTest, open_signal_history_starts_the_desktops_program_with_the_file) {
    // A command file stands for the history: the desktop's program for it runs it, and it leaves a mark.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"varnolite-menu-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path mark = folder / L"opened.txt";
    const std::filesystem::path file = folder / L"history.cmd";
    std::filesystem::remove(mark);
    std::ofstream(file) << "@echo opened> \"" << mark.string() << "\"\r\n";
    history_.File = file.wstring();

    Choose(TSignalCommand::OpenSignalHistory);
    const DWORD start = GetTickCount();
    while (!std::filesystem::exists(mark) && GetTickCount() - start < 20000) {
        HandleMessagesFor(100);
    }
    EXPECT_TRUE(std::filesystem::exists(mark));
    HandleMessagesFor(200);
    std::filesystem::remove_all(folder);
}

TEST_F(SignalWindowMenuTest, a_file_that_is_gone_opens_nothing) {
    const std::filesystem::path gone = std::filesystem::temp_directory_path() / L"varnolite-gone" / L"signals.csv";
    EXPECT_FALSE(signalWindow_.OpenWithDesktop(gone.wstring()));
}

// The menu key or Shift+F10 (a context menu asked for from the keyboard) and a right click on the window's face open
// the system menu, with the window's commands.
TEST_F(SignalWindowMenuTest, a_context_menu_asked_for_opens_the_system_menu) {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // A quit message left by an earlier case's window would end the window's own handling of events.
    HandleMessagesFor(200);
    RECT client{};
    GetClientRect(window_, &client);
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(window_, &centre);
    const LPARAM fromKeyboard = static_cast<LPARAM>(-1);
    const struct {
        const char* Asked;
        std::function<void()> Ask;
    } askings[] = {
        {"from the keyboard",
         [&] { SendMessageW(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_), fromKeyboard); }},
        {"by a right click",
         [&] {
             SendMessageW(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_), MAKELPARAM(centre.x, centre.y));
         }},
        {"by Shift+F10 pressed",
         [] {
             PressKeys({VK_SHIFT, VK_F10});
         }},
    };
    const UINT_PTR watch = SetTimer(nullptr, 0, 100, &WatchForMenu);
    ASSERT_NE(watch, 0U);
    for (const auto& asking : askings) {
        Opened.reset();
        WatchStart = GetTickCount();
        asking.Ask();
        const DWORD start = GetTickCount();
        while (!Opened && GetTickCount() - start < 6000) {
            // Through the window's own dispatch, as its main loop hands keys on.
            signalWindow_.ProcessMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        ASSERT_TRUE(Opened.has_value()) << asking.Asked;
        EXPECT_EQ(Opened->Menu, GetSystemMenu(window_, FALSE)) << asking.Asked;
        for (const TCommandLayout& entry : SignalWindowCommands()) {
            const std::wstring text(entry.Text.begin(), entry.Text.end());
            EXPECT_NE(std::find(Opened->Texts.begin(), Opened->Texts.end(), text), Opened->Texts.end())
                << asking.Asked << ": no item named " << std::string(text.begin(), text.end());
        }
        // The keys that opened the menu leave no menu mode behind once it has closed.
        signalWindow_.ProcessMessages();
        HandleMessagesFor(300);
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        GetGUIThreadInfo(GetCurrentThreadId(), &thread);
        EXPECT_EQ(thread.flags & GUI_INMENUMODE, 0U) << asking.Asked;
    }
    KillTimer(nullptr, watch);
}

// The user's keys alone: Shift+F10 opens the window's menu, Up goes from its first entry round to its last, "Mute
// alert", and Enter chooses it.
TEST_F(SignalWindowMenuTest, mute_chosen_with_the_keyboard) {
    ASSERT_EQ(SignalWindowCommands().back().Command, TSignalCommand::MuteAlert);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    HandleMessagesFor(200);
    // A menu still open after five seconds is closed, so that a key that went astray fails the case, not the run.
    const UINT_PTR bound = SetTimer(nullptr, 0, 5000, &CloseMenu);
    PressKeys({VK_SHIFT, VK_F10});
    PressKeys({VK_UP});
    PressKeys({VK_RETURN});
    const DWORD start = GetTickCount();
    while (!signalWindow_.Form().Muted() && GetTickCount() - start < 6000) {
        signalWindow_.ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    KillTimer(nullptr, bound);
    EXPECT_TRUE(signalWindow_.Form().Muted());
    EXPECT_TRUE(Checked(window_, TSignalCommand::MuteAlert));
}

// Where the window stands for the user: the flow asks for attention only when the window is behind.
TEST_F(SignalWindowMenuTest, the_window_stands_not_shown_in_front_or_behind) {
    EXPECT_EQ(signalWindow_.Standing(), TWindowStanding::NotShown);

    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    HandleMessagesFor(200);
    EXPECT_EQ(signalWindow_.Standing(), TWindowStanding::InFront);

    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    HandleMessagesFor(200);
    EXPECT_EQ(signalWindow_.Standing(), TWindowStanding::Behind) << "behind another window";
    DestroyWindow(other);

    SetForegroundWindow(window_);
    ShowWindow(window_, SW_MINIMIZE);
    HandleMessagesFor(200);
    EXPECT_EQ(signalWindow_.Standing(), TWindowStanding::Behind) << "minimised";

    ShowWindow(window_, SW_HIDE);
    EXPECT_EQ(signalWindow_.Standing(), TWindowStanding::NotShown);
}

} // namespace
