// A wait of the UI thread that keeps answering the system but runs none of the program's input or timer handlers.
#pragma once

#include "service/fetch_report.h"

#include <windows.h>

// Waits until `event` is signalled or `until` has come; true in the first case. Meanwhile the thread answers
// what the system and other threads send it (sent messages) and repaints what needs it, and looks at its queue
// at least once a second, so that its windows never count as not responding; input and timer messages stay queued
// for the message loop that runs after the wait, so no handler of the program runs in the middle of the caller.
bool WaitAnsweringSystem(HANDLE event, TFetchClock::time_point until);
