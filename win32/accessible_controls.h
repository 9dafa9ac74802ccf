// What a window tells its accessibility server about its controls, asked afresh at every question of a screen reader.
#pragma once

#include "flow/layout_table.h"
#include "service/text_lines.h"
#include "win32/windows_api.h"

#include <functional>
#include <string>
#include <vector>

// One named control of a window as it stands now.
struct TAccessibleControl {
    const TControlLayout* Layout = nullptr;
    const char* Name = nullptr; // from the flow's table of accessible names
    RECT Place{};               // in the window's client area
    bool Shown = false;         // on the screen, its parents shown too
    std::u16string Text;        // what it shows: a label's text, the chosen entry
    HWND Window = nullptr;      // the control's own child window; null for a control the window paints
    // A text box's lines, shared with the box rather than copied: its value is them joined by CRLF, written out only
    // when a screen reader asks for it, since a trade log can hold many megabytes.
    TTextLines Lines;
};

// The link between a window and the accessible objects handed out for it. A screen reader may hold an object after
// the window has gone; the window detaches the link when it goes, and the objects then answer that they are gone.
class TAccessibleControls {
public:
    using TReader = std::function<std::vector<TAccessibleControl>()>;

    TAccessibleControls(HWND window, TReader reader) : window_(window), reader_(std::move(reader)) {}

    HWND Window() const { return window_; }
    bool Attached() const { return window_ != nullptr; }
    std::vector<TAccessibleControl> Read() const { return Attached() ? reader_() : std::vector<TAccessibleControl>{}; }
    void Detach() {
        window_ = nullptr;
        reader_ = nullptr;
    }

private:
    HWND window_;
    TReader reader_;
};
