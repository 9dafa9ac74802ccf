// The fixed layouts of the two windows: every control with its place, look and first state.
#pragma once

#include "shell/ui_fonts.h"

#include <QRect>
#include <QRgb>
#include <span>

// What kind of widget a layout row makes.
enum class TControlKind {
    Picture,          // a picture at its own size from the top-left corner
    StretchedPicture, // a picture stretched to the control's size
    Label,            // one line of text, no word wrap
    AutoSizeLabel,    // one line of text that fits itself to its text from its top-left corner
    WrappingText,     // text with word wrap on
    Memo,             // read-only multi-line text box without word wrap
    ComboBox,         // drop-down list; Content holds its items, one per line
    Panel,            // plain panel: white fill, 1-pixel #8E8E8E border
    PasswordEdit,     // single-line edit that shows every character as "*"
    Button,           // push button
};

// One control of a window, in creation order: a later control is drawn above an earlier one.
struct TControlLayout {
    const char* Name;
    TControlKind Kind;
    const char* Parent; // empty for the window itself
    QRect Geometry;     // relative to the parent's client area
    bool Shown;
    const char* Content; // text, items, or the resource path of a picture
    TFontRole FontRole;
    int FontPixels; // 0: the role's own size
    bool Bold;
    QRgb TextColour;
    Qt::Alignment Alignment;
    int Tag;
};

// The signal window's client size and controls. Its two timers draw nothing and are not rows here.
inline constexpr QSize kSignalWindowSize{934, 784};
std::span<const TControlLayout> SignalWindowLayout();

// The password dialog's client size and controls.
inline constexpr QSize kPasswordDialogSize{723, 480};
std::span<const TControlLayout> PasswordDialogLayout();
