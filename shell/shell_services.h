// The outside effects the windows depend on, handed in so that tests can script them.
#pragma once

#include <chrono>
#include <functional>
#include <string>

class TAlertPlayer;
class TApplicationLoop;
class TErrorBox;

// Dialog results, as the start-up loop and the refresh cycle read them.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;

// One service query: the password as 8-bit code-page text and the keep-alive wish in, the service reply out.
using TServiceQuery = std::function<std::string(std::string Password, bool KeepAlive)>;

// How one showing of the password dialog ended. A result of 2 comes from the user or from a service error; the
// refresh cycle ends the program only in the second case, so the flag carries which one it was.
struct TPasswordOutcome {
    int Result = 0;
    bool MetServiceError = false;
};

// Shows one fresh password dialog and waits for its outcome.
using TPasswordPrompt = std::function<TPasswordOutcome()>;

// Blocks the calling thread for the given time.
using TBlockingPause = std::function<void(std::chrono::milliseconds)>;

// Everything the start-up loop and the signal window reach outside themselves. The pointers are not owned and must
// outlive every window that uses them.
struct TShellServices {
    TServiceQuery Query;
    TErrorBox* ErrorBox = nullptr;
    TPasswordPrompt AskPassword;
    TAlertPlayer* Alert = nullptr;
    TBlockingPause Pause;
    TApplicationLoop* Application = nullptr;
};
