// The names of the signal window's driven controls and timers.
#include "flow/signal_controls.h"

#include <array>

namespace {

// In the order of TSignalControl.
constexpr std::array<const char*, kSignalControlCount> kControlNames{
    "MainForm",
    "Image2",
    "Image_Criteria1_false",
    "Image_Criteria2_false",
    "Image_Criteria3_false",
    "Image_Criteria4_false",
    "Image_Criteria1_true",
    "Image_Criteria2_true",
    "Image_Criteria3_true",
    "Image_Criteria4_true",
    "Label_Signal",
    "Text1",
    "Memo_trade_log",
    "CB_Pair",
    "Panel1",
    "Label1",
};

} // namespace

const char* ControlName(TSignalControl control) {
    return kControlNames[static_cast<std::size_t>(control)];
}

const char* TimerName(TSignalTimer timer) {
    return timer == TSignalTimer::Timer1 ? "Timer1" : "Timer2";
}
