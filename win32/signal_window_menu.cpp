// The signal window's commands in its system menu.
#include "win32/signal_window_menu.h"

#include "win32/wide_text.h"

#include <cstddef>

namespace {

// Appends the flow's commands to a window's system menu and translates between a command and its
// menu id. An id comes from the command's place in SignalWindowCommands(), so building the menu,
// checking an entry and reading a WM_SYSCOMMAND all depend on that list keeping its order while
// the window lives.
constexpr UINT kIdStep = 16;

} // namespace

TSignalWindowMenu::TSignalWindowMenu(HWND window) : menu_(GetSystemMenu(window, FALSE)) {
    if (menu_ == nullptr) {
        return;
    }
    AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    for (const TCommandLayout& entry : SignalWindowCommands()) {
        const std::wstring text = ToWide(entry.Text);
        AppendMenuW(menu_, MF_STRING | MF_UNCHECKED, CommandId(entry.Command), text.c_str());
    }
}

UINT TSignalWindowMenu::CommandId(TSignalCommand command) {
    const auto commands = SignalWindowCommands();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        if (commands[index].Command == command) {
            // The command at index 2 gets 0x0100 + 2 * 16 = 0x0120.
            return kFirstCommandId + static_cast<UINT>(index) * kIdStep;
        }
    }
    return 0;
}

std::optional<TSignalCommand> TSignalWindowMenu::CommandOf(WPARAM wParam) {
    const WPARAM id = wParam & 0xFFF0;
    const auto commands = SignalWindowCommands();
    // A wParam of 0x0123 is masked to 0x0120 and gives index 2.
    if (id < kFirstCommandId || (id - kFirstCommandId) / kIdStep >= commands.size()) {
        return std::nullopt;
    }
    return commands[(id - kFirstCommandId) / kIdStep].Command;
}

void TSignalWindowMenu::SetChecked(TSignalCommand command, bool checked) const {
    if (menu_ != nullptr) {
        CheckMenuItem(menu_, CommandId(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}
