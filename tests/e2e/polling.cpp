// Waiting for a condition of the outside world with a deadline instead of a fixed pause.
#include "tests/e2e/polling.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace {

// Waits on the calling thread by alternating Qt event handling with short sleeps, so that process
// states stay current without a busy loop.
void HandleEventsFor(std::chrono::milliseconds pause) {
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(std::max<std::chrono::milliseconds::rep>(pause.count(), 0)));
}

} // namespace

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        QCoreApplication::processEvents();
        if (condition()) {
            return true;
        }
        // Tested after the condition, so even a zero timeout gets one check; a slow check or the
        // last full interval can overrun the deadline.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        HandleEventsFor(interval);
    }
}

void WaitUntilMoment(std::chrono::steady_clock::time_point moment) {
    while (std::chrono::steady_clock::now() < moment) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(moment - std::chrono::steady_clock::now());
        // Sleeps at most 100 ms between event rounds: 250 ms left becomes roughly 100, 100 and 50.
        HandleEventsFor(std::min<std::chrono::milliseconds>(left, 100ms));
    }
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}
