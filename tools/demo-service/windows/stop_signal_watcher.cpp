// Windows has no stop signals: the console calls a control handler on a thread of its own for Ctrl+C, Ctrl+Break and
// closing its window. The handler takes no context, so the one watcher's call is kept in this file.
#include "tools/demo-service/stop_signal_watcher.h"

#include <mutex>
#include <utility>
#include <windows.h>

namespace {

std::mutex GStopMutex;
std::function<void()> GOnStop;

BOOL WINAPI StopOnControlEvent(DWORD /*event*/) {
    std::function<void()> onStop;
    {
        const std::lock_guard lock(GStopMutex);
        onStop = std::exchange(GOnStop, nullptr);
    }
    if (onStop) {
        onStop();
    }
    return TRUE;
}

} // namespace

TStopSignalWatcher::TStopSignalWatcher(std::function<void()> onStop) {
    {
        const std::lock_guard lock(GStopMutex);
        GOnStop = std::move(onStop);
    }
    SetConsoleCtrlHandler(StopOnControlEvent, TRUE);
}

TStopSignalWatcher::~TStopSignalWatcher() {
    SetConsoleCtrlHandler(StopOnControlEvent, FALSE);
    const std::lock_guard lock(GStopMutex);
    GOnStop = nullptr;
}
