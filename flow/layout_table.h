// The fixed layouts of the two windows in toolkit-neutral terms: every control with its place, look and first state,
// read by each face to build its windows.
#pragma once

#include "flow/signal_controls.h"
#include "varnolite_identity.h"

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

// A rectangle in pixels at 96 pixels per inch, its corner relative to the parent's client area.
struct TRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

// A size in pixels at 96 pixels per inch.
struct TSize {
    int Width;
    int Height;
};

// An opaque colour.
struct TColour {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;

    bool operator==(const TColour&) const = default;
};

// The colour written as #RRGGBB.
constexpr TColour Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

enum class THorizontalAlignment { Left, Centre };
enum class TVerticalAlignment { Top, Middle };

// Which family a control's font comes from.
enum class TFontRole {
    // The signal window's UI family.
    SignalWindow,
    // The password dialog's label family.
    DialogLabel,
    // The password dialog's default: the system's dialog font at kDialogDefaultPoints.
    DialogDefault,
};

// A role's font families, the preferred first (an empty name ends the list). Where the system has none of them, a
// family of the face's own stands in: on Windows "Tahoma" for the signal window (the dialog's families are always
// there), on Linux "Open Sans" for every role.
inline constexpr std::array<std::u16string_view, 2> FontFamilies(TFontRole role) {
    switch (role) {
    case TFontRole::SignalWindow:
        return {u"Segoe UI"};
    case TFontRole::DialogLabel:
        return {u"Tahoma"};
    case TFontRole::DialogDefault:
        return {u"MS Shell Dlg 2", u"MS Sans Serif"};
    }
    return {};
}

// The size of the password dialog's default font in points: at 96 pixels per inch an em of 11 pixels.
inline constexpr int kDialogDefaultPoints = 8;

// What kind of control a layout row makes.
enum class TControlKind {
    Picture,          // a picture at its own size from the top-left corner
    StretchedPicture, // a picture stretched to the control's size
    Label,            // one line of text, no word wrap
    AutoSizeLabel,    // one line of text that fits itself to its text from its top-left corner
    WrappingText,     // text with word wrap on
    Memo,             // read-only multi-line text box without word wrap: kMemo* colours, scroll bars only as needed
    ComboBox,         // drop-down list; Content holds its items, one per line; the first is selected
    Panel,            // plain panel: kPanel* colours
    PasswordEdit,     // single-line edit that shows every character as "*"
    Button,           // push button
};

// One control of a window. Rows come in creation order, which is also the drawing order: a later control is drawn
// above an earlier one, and a control's children above it and below every control that follows it.
struct TControlLayout {
    const char* Name;
    TControlKind Kind;
    const char* Parent; // empty for the window itself
    TRect Geometry;     // relative to the parent's client area
    bool Shown;
    const char* Content; // text, items, or the file name of a picture among the program's images
    TFontRole FontRole;
    int FontPixels; // em height in pixels; 0: the role's own size
    bool Bold;
    TColour TextColour;
    THorizontalAlignment HorizontalAlignment;
    TVerticalAlignment VerticalAlignment;
    int Tag;
};

// One timer of a window: it draws nothing and has only its interval.
struct TTimerLayout {
    TSignalTimer Timer;
    int IntervalMs;
};

// The signal window: client size, caption, background, controls and timers.
inline constexpr TSize kSignalWindowSize{934, 784};
inline constexpr char16_t kSignalWindowCaption[] = u"" VARNOLITE_DISPLAY_NAME;
inline constexpr TColour kSignalWindowBackground = Rgb(0xF1F1F1);
std::span<const TControlLayout> SignalWindowLayout();
std::span<const TTimerLayout> SignalWindowTimers();

// The look of the plain panel and of the memo.
inline constexpr TColour kPanelFill = Rgb(0xFFFFFF);
inline constexpr TColour kPanelBorder = Rgb(0x8E8E8E);
inline constexpr TColour kMemoFill = Rgb(0xFFFFFF);
inline constexpr TColour kMemoBorder = Rgb(0xC0C0C0);
// Height of one entry in the open list of a drop-down, and how many entries it shows before it scrolls.
inline constexpr int kListItemHeight = 30;
inline constexpr int kListVisibleItems = 8;

// The password dialog: client size, caption and controls.
inline constexpr TSize kPasswordDialogSize{723, 480};
inline constexpr char16_t kPasswordDialogCaption[] = u"Please Enter Password - " VARNOLITE_DISPLAY_NAME;
// The password box shows every typed character as this mask, and takes as long a password as its toolkit allows.
inline constexpr char16_t kPasswordMask = u'*';
inline constexpr int kPasswordLengthLimit = INT_MAX;
std::span<const TControlLayout> PasswordDialogLayout();

// The row named `name` of `layout`; null when there is none.
const TControlLayout* FindControl(std::span<const TControlLayout> layout, const char* name);
