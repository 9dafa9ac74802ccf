// The signal window's menu: the commands a user gives the window beside its controls.
#pragma once

#include <span>
#include <string_view>

// A command of the signal window's menu (the system menu on Windows, a context menu elsewhere).
enum class TSignalCommand { OpenSignalHistory, MuteAlert };

// One entry of the menu, in the order shown.
struct TCommandLayout {
    TSignalCommand Command;
    // The entry's text, which is also its name for assistive technology.
    std::u16string_view Text;
    // Whether the entry carries a check mark that the flow sets (TSignalFace::SetCommandChecked).
    bool Checkable;
};

// The entries of the signal window's menu.
std::span<const TCommandLayout> SignalWindowCommands();
