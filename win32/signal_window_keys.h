// The signal window's keyboard: Tab and Shift+Tab move between its tab stops, Escape and Enter end nothing.
#pragma once

#include "win32/windows_api.h"

#include <functional>

// The signal window is a plain top-level window whose messages go through the dialog manager, which leaves the focus
// moves to the window and lets a multi-line box close the window on Escape; these keys are taken before it.
class TSignalWindowKeys {
public:
    // `listOpen` says whether a drop-down list is open, whose own Escape and Enter close it.
    TSignalWindowKeys(HWND window, std::function<bool()> listOpen);

    // Takes a key meant for the window or one of its controls that the window handles itself; true when taken.
    bool Take(const MSG& message) const;

    // Handles WM_NEXTDLGCTL, with which a control asks the window to move the focus.
    void MoveFocus(WPARAM wParam, LPARAM lParam) const;

private:
    void Step(bool backwards) const;

    HWND window_;
    std::function<bool()> listOpen_;
};
