// The password dialog's results, as the start-up loop, the refresh cycle and every face read them.
#pragma once

// Dialog results, as the start-up loop and the refresh cycle read them.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;

// How one showing of the password dialog ended. A result of 2 comes from the user or from a service error; the
// refresh cycle ends the program only in the second case, so the flag carries which one it was.
struct TPasswordOutcome {
    int Result = 0;
    bool MetServiceError = false;
};
