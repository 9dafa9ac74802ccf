// The notice that asks the user to look at the signal window when its signal changes while the user works elsewhere.
#pragma once

#include "service/signal_history.h"

#include <string>

// Where the signal window stands for the user: whether a change of its signal would be seen there.
enum class TWindowStanding {
    // Not shown at all: before it is first shown, or after the program has hidden it to end.
    NotShown,
    // The active window, the one the user works in.
    InFront,
    // Shown but not active: behind other windows, or minimised.
    Behind,
};

// What the desktop's notice says: a title and a few lines.
struct TSignalNotice {
    std::u16string Title;
    std::u16string Body;
};

// The notice of a newly shown signal: the signal and the pair as its title, each criterion met or not met below.
TSignalNotice SignalNotice(const TShownSignal& shown);
