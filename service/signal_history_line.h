// One line of the signal history file: CSV in UTF-8, one record a shown signal.
#pragma once

#include "service/signal_history.h"

#include <string>
#include <string_view>

// The first line of every history file, naming the columns.
inline constexpr std::string_view kSignalHistoryHeading =
    "time,pair,criterion1,criterion2,criterion3,criterion4,signal,changed\n";

// The record of `shown`, stamped `time`, with its line break: a criterion and "changed" are 1 (yes) or 0 (no); a
// field that holds a comma, a quote or a line break is quoted, its quotes doubled, so every reader of CSV splits the
// line as it was written.
std::string SignalHistoryLine(std::string_view time, const TShownSignal& shown);
