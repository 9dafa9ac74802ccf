// What assistive technology calls each control of the two windows.
#include "flow/accessible_names.h"

#include "varnolite_identity.h"

#include <array>
#include <cstring>

namespace {

// The background picture holds the criteria, the chart and the signal, so it is named for what it holds.
constexpr std::array kSignalWindow{
    TAccessibleName{"Image1", "Criteria and signal"},
    TAccessibleName{"Image2", "Chart"},
    TAccessibleName{"Image_Criteria1_false", "Criterion 1 not met"},
    TAccessibleName{"Image_Criteria2_false", "Criterion 2 not met"},
    TAccessibleName{"Image_Criteria3_false", "Criterion 3 not met"},
    TAccessibleName{"Image_Criteria4_false", "Criterion 4 not met"},
    TAccessibleName{"Image_Criteria1_true", "Criterion 1 met"},
    TAccessibleName{"Image_Criteria2_true", "Criterion 2 met"},
    TAccessibleName{"Image_Criteria3_true", "Criterion 3 met"},
    TAccessibleName{"Image_Criteria4_true", "Criterion 4 met"},
    TAccessibleName{"Label_Signal", "Signal"},
    TAccessibleName{"Text1", "Status"},
    TAccessibleName{"Memo_trade_log", "Trade log"},
    TAccessibleName{"CB_Pair", "Currency pair"},
    TAccessibleName{"Panel1", "Notice"},
    TAccessibleName{"Label1", "Notice message"},
};

// Image1 and Label1 also occur in the signal window's table with other names, so a lookup must be
// given the table of the window the control belongs to.
constexpr std::array kPasswordDialog{
    TAccessibleName{"Image1", VARNOLITE_DISPLAY_NAME},
    TAccessibleName{"Label1", "Enter password:"},
    TAccessibleName{"Password", "Enter password:"},
    TAccessibleName{"OKBtn", "OK"},
    TAccessibleName{"CancelBtn", "Cancel"},
};

} // namespace

// The span views a constant array that lives as long as the program, so a caller may keep it and
// the pointers in it.
std::span<const TAccessibleName> SignalWindowAccessibleNames() {
    return kSignalWindow;
}

std::span<const TAccessibleName> PasswordDialogAccessibleNames() {
    return kPasswordDialog;
}

// Compares exactly, case included, and stops at the first match, so a repeated control name would
// hide the later row. Control must not be null, as strcmp reads it.
const char* FindAccessibleName(std::span<const TAccessibleName> names, const char* control) {
    for (const TAccessibleName& entry : names) {
        if (std::strcmp(entry.Control, control) == 0) {
            return entry.Name;
        }
    }
    return nullptr;
}

// A label named "Signal" that shows "NO TRADE" yields "NO TRADE", while one named and showing
// "Enter password:" yields an empty string. The comparison is exact, so a difference in case or
// spacing counts as another text.
std::u16string ShownTextDescription(std::u16string_view name, std::u16string_view shownText) {
    return shownText == name ? std::u16string() : std::u16string(shownText);
}
