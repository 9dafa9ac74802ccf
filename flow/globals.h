// The program's globals and the password dialog's results, shared by the start-up loop, the dialog and the window.
#pragma once

#include <string>

class TMainForm;

// Dialog results, as the start-up loop and the refresh cycle read them.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;

// Result of the last password dialog shown by the start-up loop; 0 before the first one.
extern int mr;

// The password typed last, also when the service rejected it; written on every press of OK, read by every refresh.
extern std::u16string MT4PASS;

// The one signal window; set before its creation handler runs, empty until then.
extern TMainForm* MainForm;

// How one showing of the password dialog ended. A result of 2 comes from the user or from a service error; the
// refresh cycle ends the program only in the second case, so the flag carries which one it was.
struct TPasswordOutcome {
    int Result = 0;
    bool MetServiceError = false;
};
