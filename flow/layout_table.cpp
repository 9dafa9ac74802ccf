// The fixed layouts of the two windows, one row per control in creation order.
#include "flow/layout_table.h"

#include <array>
#include <cstring>

namespace {

constexpr TColour kBlack = Rgb(0x000000);
constexpr TColour kWhiteSmoke = Rgb(0xF5F5F5);
// Rgb takes the bytes from the top down: 0xFFFBF0 gives red 255, green 251 and blue 240.
constexpr TColour kCream = Rgb(0xFFFBF0);

using enum TControlKind;
// Gives only the family; each row sets its own em height beside it, from 11 pixels for the memo to
// 40 for the signal label.
constexpr TFontRole kUi = TFontRole::SignalWindow;
constexpr THorizontalAlignment kLeft = THorizontalAlignment::Left;
constexpr THorizontalAlignment kCentre = THorizontalAlignment::Centre;
constexpr TVerticalAlignment kTop = TVerticalAlignment::Top;
constexpr TVerticalAlignment kMiddle = TVerticalAlignment::Middle;

// clang-format off
constexpr std::array kSignalWindow{
//  Name                     Kind              Parent    Position, size            Shown  Content                   Font  px  Bold   Colour       Alignment        Tag
    TControlLayout{"Image1", Picture,          "",       {0, 0, 934, 784},         true,  "signal_background.png",  kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image2", StretchedPicture, "Image1", {58, 207, 512, 396},      true,  "chart.png",              kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria1_false", Picture, "Image1", {806, 237, 46, 57}, false, "mark_cross.png",         kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria2_false", Picture, "Image1", {806, 307, 46, 57}, false, "mark_cross.png",         kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria3_false", Picture, "Image1", {806, 378, 46, 57}, false, "mark_cross.png",         kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria4_false", Picture, "Image1", {806, 447, 46, 57}, false, "mark_cross.png",         kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria1_true",  Picture, "Image1", {806, 237, 46, 57}, false, "mark_tick.png",          kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria2_true",  Picture, "Image1", {806, 307, 46, 57}, false, "mark_tick.png",          kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria3_true",  Picture, "Image1", {806, 378, 46, 57}, false, "mark_tick.png",          kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Image_Criteria4_true",  Picture, "Image1", {806, 447, 46, 57}, false, "mark_tick.png",          kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Label_Signal", Label,      "Image1", {599, 528, 254, 73},      true,  "NO TRADE",               kUi,  40, true,  kBlack,      kCentre, kMiddle, 0},
    TControlLayout{"Text1",  WrappingText,     "",       {408, 560, 145, 33},      true,  "Searching ...",          kUi,  22, true,  kWhiteSmoke, kLeft,   kMiddle, 3},
    TControlLayout{"Memo_trade_log", Memo,     "",       {596, 614, 264, 137},     true,  "",                       kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"CB_Pair", ComboBox,        "",       {592, 56, 273, 33},       true,  "Eur/Usd\nEur/Jpy\nAud/Usd\nUsd/Chf\nUsd/Jpy\nGbp/Usd",
                                                                                                                    kUi,  20, true,  kBlack,      kLeft,   kMiddle, 0},
    TControlLayout{"Panel1", Panel,            "",       {265, 300, 400, 49},      false, "",                       kUi,  11, false, kBlack,      kLeft,   kTop,    0},
    TControlLayout{"Label1", AutoSizeLabel,    "Panel1", {0, 0, 400, 49},          true,  "Switching to ...",       kUi,  30, true,  kBlack,      kCentre, kMiddle, 0},
};

// Timer2 stores no interval; it has the timer's default of 1000 ms.
constexpr std::array kSignalTimers{
    TTimerLayout{TSignalTimer::Timer1, 15000},
    TTimerLayout{TSignalTimer::Timer2, 1000},
};

// Rows with this role leave the pixel size at 0 and so take the role's own size: 8 points at 96
// pixels per inch is 8 * 96 / 72, about 10.7, hence an em of 11 pixels.
constexpr TFontRole kDialog = TFontRole::DialogDefault;

// The picture covers the whole 723 by 480 client area and must stay the first row, since later
// rows are drawn above earlier ones and it would otherwise hide the label, the box and the
// buttons. No row has a parent control, so every position counts from the window's client area.
// The Cancel button ends at 406 + 75 = 481, the right edge of the password box at 264 + 217;
// moving or widening one of them breaks that line.
constexpr std::array kPasswordDialog{
//  Name                        Kind           Parent  Position, size        Shown Content            Font                     px  Bold   Colour  Alignment    Tag
    TControlLayout{"Image1",    Picture,       "",     {0, 0, 723, 480},     true, "dialog_art.jpg",  kDialog,                 0,  false, kBlack, kLeft, kTop, 0},
    TControlLayout{"Label1",    AutoSizeLabel, "",     {264, 381, 107, 16},  true, "Enter password:", TFontRole::DialogLabel,  13, true,  kCream, kLeft, kTop, 0},
    TControlLayout{"Password",  PasswordEdit,  "",     {264, 403, 217, 21},  true, "",                kDialog,                 0,  false, kBlack, kLeft, kTop, 0},
    TControlLayout{"OKBtn",     Button,        "",     {326, 435, 75, 25},   true, "OK",              kDialog,                 0,  false, kBlack, kLeft, kTop, 0},
    TControlLayout{"CancelBtn", Button,        "",     {406, 435, 75, 25},   true, "Cancel",          kDialog,                 0,  false, kBlack, kLeft, kTop, 0},
};
// clang-format on

} // namespace

// Every parent stands before its children here (Image1 before the marks, Panel1 before Label1), so
// one pass in row order finds each parent already made. Keep that when adding a row.
std::span<const TControlLayout> SignalWindowLayout() {
    return kSignalWindow;
}

// TMainForm searches these rows for the interval each time it starts a timer. It falls back to
// 1000 ms when a timer has no row, so losing the Timer1 row would refresh every second instead of
// every 15.
std::span<const TTimerLayout> SignalWindowTimers() {
    return kSignalTimers;
}

// The rows are constants shared by all callers; whatever changes while the dialog is open has to
// be kept in the controls made from them.
std::span<const TControlLayout> PasswordDialogLayout() {
    return kPasswordDialog;
}

// Names are unique within a window but not across the two, so the layout passed in decides which
// Image1 or Label1 is found. The signal window's flow uses this to read the tag of Text1, which is
// 3: its first animation step therefore shows three dots, and the next one starts again with none.
const TControlLayout* FindControl(std::span<const TControlLayout> layout, const char* name) {
    for (const TControlLayout& row : layout) {
        if (std::strcmp(row.Name, name) == 0) {
            // The loop variable is a reference, so this is the address of the row in the caller's
            // layout; with a copy it would dangle on return. It stays valid as long as the storage
            // behind the span.
            return &row;
        }
    }
    // Callers have to test for this before reading a field, as LaidOutTag does when it takes 0 for
    // a control without a row.
    return nullptr;
}
