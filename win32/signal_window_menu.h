// The signal window's commands in its system menu: the window menu Windows shows from the caption's icon, Alt+Space,
// or a right click on the caption.
#pragma once

#include "flow/signal_commands.h"
#include "win32/windows_api.h"

#include <optional>

// Adds the flow's commands (SignalWindowCommands) below a separator at the end of a window's system menu, and tells
// which command a WM_SYSCOMMAND carries. The system menu's items are standard menu items: screen readers name them by
// their text.
class TSignalWindowMenu {
public:
    // The id of the first command; each further command's id is the next multiple of 16. WM_SYSCOMMAND keeps the low
    // four bits of its id for the system, and ids from 0xF000 up are the system's own commands.
    static constexpr UINT kFirstCommandId = 0x0100;

    explicit TSignalWindowMenu(HWND window);

    // The id of a command's entry in the menu.
    static UINT CommandId(TSignalCommand command);

    // The command of a WM_SYSCOMMAND's wParam; none for the system's own commands.
    static std::optional<TSignalCommand> CommandOf(WPARAM wParam);

    // Sets or clears the check mark of a command's entry.
    void SetChecked(TSignalCommand command, bool checked) const;

private:
    HMENU menu_ = nullptr;
};
