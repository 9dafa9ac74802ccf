// The fixed layouts of the two windows, one row per control in creation order.
#include "shell/layout_tables.h"

#include <array>

namespace {

// QRgb values read as 0xAARRGGBB, so the leading FF makes each colour opaque. kCream, for example,
// is red 255, green 251, blue 240.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhiteSmoke = 0xFFF5F5F5;
constexpr QRgb kCream = 0xFFFFFBF0;
// AlignCenter covers both directions, while the two constants below must name a horizontal and a
// vertical flag each.
constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

using enum TControlKind;
// A short alias that keeps the table's columns narrow; every row of the signal window uses this
// role.
constexpr TFontRole kUi = TFontRole::SignalWindow;

// clang-format off
constexpr std::array kSignalWindow{
//  Name                     Kind              Parent    Position, size            Shown  Content                              Font  px  Bold   Colour       Alignment    Tag
    TControlLayout{"Image1", Picture,          "",       {0, 0, 934, 784},         true,  ":/images/signal_background.png",    kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image2", StretchedPicture, "Image1", {58, 207, 512, 396},      true,  ":/images/chart.png",                kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria1_false", Picture, "Image1", {806, 237, 46, 57}, false, ":/images/mark_cross.png",           kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria2_false", Picture, "Image1", {806, 307, 46, 57}, false, ":/images/mark_cross.png",           kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria3_false", Picture, "Image1", {806, 378, 46, 57}, false, ":/images/mark_cross.png",           kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria4_false", Picture, "Image1", {806, 447, 46, 57}, false, ":/images/mark_cross.png",           kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria1_true",  Picture, "Image1", {806, 237, 46, 57}, false, ":/images/mark_tick.png",            kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria2_true",  Picture, "Image1", {806, 307, 46, 57}, false, ":/images/mark_tick.png",            kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria3_true",  Picture, "Image1", {806, 378, 46, 57}, false, ":/images/mark_tick.png",            kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Image_Criteria4_true",  Picture, "Image1", {806, 447, 46, 57}, false, ":/images/mark_tick.png",            kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Label_Signal", Label,      "Image1", {599, 528, 254, 73},      true,  "NO TRADE",                          kUi,  40, true,  kBlack,      kCentred,    0},
    TControlLayout{"Text1",  WrappingText,     "",       {408, 560, 145, 33},      true,  "Searching ...",                     kUi,  22, true,  kWhiteSmoke, kLeftMiddle, 3},
    TControlLayout{"Memo_trade_log", Memo,     "",       {596, 614, 264, 137},     true,  "",                                  kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"CB_Pair", ComboBox,        "",       {592, 56, 273, 33},       true,  "Eur/Usd\nEur/Jpy\nAud/Usd\nUsd/Chf\nUsd/Jpy\nGbp/Usd",
                                                                                                                               kUi,  20, true,  kBlack,      kLeftMiddle, 0},
    TControlLayout{"Panel1", Panel,            "",       {265, 300, 400, 49},      false, "",                                  kUi,  11, false, kBlack,      kTopLeft,    0},
    TControlLayout{"Label1", AutoSizeLabel,    "Panel1", {0, 0, 400, 49},          true,  "Switching to ...",                  kUi,  30, true,  kBlack,      kCentred,    0},
};

// The role of every dialog row except Label1, which has a role and a pixel size of its own.
constexpr TFontRole kDialog = TFontRole::DialogDefault;

// Image1 covers the whole 723 by 480 client area, so it has to stay the first row: later rows are
// drawn above it, and moving it down would hide them. A font size of 0 leaves the size to the
// role. The right edges line up at 481: the edit ends at 264 + 217 and Cancel at 406 + 75, with OK
// ending 5 pixels before Cancel starts.
constexpr std::array kPasswordDialog{
//  Name                        Kind          Parent  Position, size         Shown Content                      Font                     px  Bold   Colour  Alignment Tag
    TControlLayout{"Image1",    Picture,      "",     {0, 0, 723, 480},      true, ":/images/dialog_art.jpg",   kDialog,                 0,  false, kBlack, kTopLeft, 0},
    TControlLayout{"Label1",    AutoSizeLabel, "",    {264, 381, 107, 16},   true, "Enter password:",           TFontRole::DialogLabel,  13, true,  kCream, kTopLeft, 0},
    TControlLayout{"Password",  PasswordEdit, "",     {264, 403, 217, 21},   true, "",                          kDialog,                 0,  false, kBlack, kTopLeft, 0},
    TControlLayout{"OKBtn",     Button,       "",     {326, 435, 75, 25},    true, "OK",                        kDialog,                 0,  false, kBlack, kTopLeft, 0},
    TControlLayout{"CancelBtn", Button,       "",     {406, 435, 75, 25},    true, "Cancel",                    kDialog,                 0,  false, kBlack, kTopLeft, 0},
};
// clang-format on

} // namespace

// The signal window looks its controls up by these names and types, so renaming a row means
// changing its constructor too. A row that serves as a parent stands before the rows that name it,
// as Image1 and Panel1 do. Image1 starts at 0,0, so positions inside it equal window positions,
// while those of Label1 count from Panel1's corner. The tick and the cross of one criterion share
// a rectangle, such as 806, 237, 46, 57 for the first, and both start hidden until a record picks
// one.
std::span<const TControlLayout> SignalWindowLayout() {
    // The span only points at the table, which has static storage, so callers may keep it for the
    // whole run. Its length follows the array, and a new row needs no count changed.
    return kSignalWindow;
}

// Image1 and Label1 are names in both tables. They do not clash, because each lookup searches only
// below the window it is given.
std::span<const TControlLayout> PasswordDialogLayout() {
    return kPasswordDialog;
}
