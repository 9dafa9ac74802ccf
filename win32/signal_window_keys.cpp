// The signal window's keyboard.
#include "win32/signal_window_keys.h"

#include <utility>

namespace {

bool Pressed(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

TSignalWindowKeys::TSignalWindowKeys(HWND window, std::function<bool()> listOpen)
    : window_(window), listOpen_(std::move(listOpen)) {}

bool TSignalWindowKeys::Take(const MSG& message) const {
    if (message.message != WM_KEYDOWN || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    switch (message.wParam) {
    case VK_TAB:
        if (Pressed(VK_CONTROL) || Pressed(VK_MENU)) {
            return false;
        }
        Step(Pressed(VK_SHIFT));
        return true;
    case VK_ESCAPE:
    case VK_RETURN:
        // An open list closes on them; anywhere else they would close the window or press a button it lacks.
        return !listOpen_();
    default:
        return false;
    }
}

void TSignalWindowKeys::MoveFocus(WPARAM wParam, LPARAM lParam) const {
    if (LOWORD(lParam) != 0) {
        SetFocus(reinterpret_cast<HWND>(wParam));
        return;
    }
    Step(wParam != 0);
}

void TSignalWindowKeys::Step(bool backwards) const {
    // Only the focus moves: the dialog manager's own move would also select all of a text box tabbed into.
    HWND focus = GetFocus();
    HWND from = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
    // A control made of parts (the selector's inner box) counts as the control holding it.
    while (from != nullptr && GetParent(from) != window_) {
        from = GetParent(from);
    }
    HWND next = GetNextDlgTabItem(window_, from, backwards ? TRUE : FALSE);
    if (next != nullptr) {
        SetFocus(next);
    }
}
