// The wait of the UI thread during a service query.
#include "service/windows/answering_wait.h"

#include <algorithm>
#include <chrono>

namespace {

// The system takes a window whose thread has not looked at its queue for five seconds for one that hangs.
constexpr std::chrono::milliseconds kLongestQuietLook{1000};

DWORD WaitMs(TFetchClock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - TFetchClock::now());
    return static_cast<DWORD>(std::clamp<long long>(left.count(), 0, kLongestQuietLook.count()));
}

// Runs the messages sent to the thread (PeekMessage delivers them itself) and the paint that is due.
void AnswerSystem() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    // One paint per wake: a window that never validates itself must not hold the thread here.
    if (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT)) {
        DispatchMessageW(&message);
    }
}

} // namespace

bool WaitAnsweringSystem(HANDLE event, TFetchClock::time_point until) {
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &event, WaitMs(until), QS_SENDMESSAGE | QS_PAINT, 0);
        if (woken == WAIT_OBJECT_0) {
            return true;
        }
        if (woken == WAIT_FAILED || TFetchClock::now() >= until) {
            return false;
        }
        AnswerSystem();
    }
}
