// The parts of the signal window that the flow drives, named as in its layout.
#pragma once

// The controls the flow shows, hides, writes or reads. Window is the window itself (MainForm in the layout): its
// caption is its text.
enum class TSignalControl {
    Window,
    Image2,
    Image_Criteria1_false,
    Image_Criteria2_false,
    Image_Criteria3_false,
    Image_Criteria4_false,
    Image_Criteria1_true,
    Image_Criteria2_true,
    Image_Criteria3_true,
    Image_Criteria4_true,
    Label_Signal,
    Text1,
    Memo_trade_log,
    CB_Pair,
    Panel1,
    Label1,
};

// How many controls TSignalControl names.
inline constexpr int kSignalControlCount = static_cast<int>(TSignalControl::Label1) + 1;

// The signal window's two timers: Timer1 refreshes, Timer2 animates the status line.
enum class TSignalTimer { Timer1, Timer2 };

// The control's name in the layout table; the window's name for Window.
const char* ControlName(TSignalControl control);

// The timer's name in the layout.
const char* TimerName(TSignalTimer timer);
