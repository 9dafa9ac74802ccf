// The signal window's top-level window: its window class, its place on the screen, its child controls, its timers
// and the routing of its messages.
#pragma once

#include "flow/mainunit.h"
#include "flow/signal_controls.h"
#include "win32/font_set.h"
#include "win32/row_painter.h"
#include "win32/signal_child_controls.h"
#include "win32/signal_rows.h"
#include "win32/signal_window_keys.h"
#include "win32/signal_window_menu.h"
#include "win32/windows_api.h"

#include <chrono>
#include <optional>

// The window paints the rows itself and holds the trade log and the pair selector as child controls. Its timers are
// the window's own; their ticks come through whichever message loop runs on the thread, nested modal loops included,
// and go to the flow's handlers, as does the user's choice of a pair.
class TSignalWindowFrame {
public:
    // Makes the window hidden, centred in the work area of its monitor, with its child controls in their first state.
    TSignalWindowFrame(const TSignalRows& rows, TMainForm& form, TFontSet& fonts);
    TSignalWindowFrame(const TSignalWindowFrame&) = delete;
    TSignalWindowFrame& operator=(const TSignalWindowFrame&) = delete;
    ~TSignalWindowFrame();

    // Null once the window has been destroyed, or when it could not be made.
    HWND Window() const { return window_; }

    const TSignalChildControls& Children() const { return children_; }

    // The window's commands in its system menu; none when the window could not be made.
    const TSignalWindowMenu* Menu() const { return menu_ ? &*menu_ : nullptr; }

    // Takes a key that the window handles itself before the dialog manager sees it; true when taken.
    bool TakeKey(const MSG& message) const { return keys_ && keys_->Take(message); }

    // Paints `place` (in the client area) again from the rows at the next painting.
    void Invalidate(const RECT& place);

    // Starts (or restarts) a timer of the window at `interval`; its ticks go to the flow's handlers.
    void StartTimer(TSignalTimer timer, std::chrono::milliseconds interval);

    // Stops a timer of the window.
    void StopTimer(TSignalTimer timer);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(WORD id, WORD notification);
    bool SystemCommand(WPARAM wParam);
    bool ContextMenu(LPARAM lParam);
    void Paint();

    const TSignalRows& rows_;
    TMainForm& form_;
    TRowPainter painter_;
    TSignalChildControls children_;
    HWND window_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::optional<TSignalWindowKeys> keys_;
    std::optional<TSignalWindowMenu> menu_;
    bool pairChoicePending_ = false;
};
