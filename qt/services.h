// The outside effects the Qt windows depend on, handed in so that tests can script them.
#pragma once

#include "flow/dialog_result.h"
#include "flow/password_query.h"

#include <chrono>
#include <functional>

class TAlertPlayer;
class TApplicationLoop;
class TDesktopNotifier;
class TErrorBox;
class TSignalHistory;

// Shows one fresh password dialog and waits for its outcome.
using TPasswordPrompt = std::function<TPasswordOutcome()>;

// Blocks the calling thread for the given time.
using TBlockingPause = std::function<void(std::chrono::milliseconds)>;

// Everything the start-up loop and the signal window reach outside themselves. The pointers are not owned and must
// outlive every window that uses them.
struct TQtServices {
    TServiceQuery Query;
    TErrorBox* ErrorBox = nullptr;
    TPasswordPrompt AskPassword;
    TAlertPlayer* Alert = nullptr;
    TBlockingPause Pause;
    TApplicationLoop* Application = nullptr;
    // Where the signal window keeps the signals it shows; none keeps nothing.
    TSignalHistory* History = nullptr;
    // Where the signal window's notices are shown on the desktop; none shows them nowhere.
    TDesktopNotifier* Notifier = nullptr;
};
