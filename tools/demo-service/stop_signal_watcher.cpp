// Turns SIGINT and SIGTERM into an ordinary call. sigwait on a thread of its own avoids the narrow rules of
// signal handlers: the call may lock, allocate and write freely.
#include "tools/demo-service/stop_signal_watcher.h"

#include <pthread.h>

namespace {

// SIGUSR1 only wakes the watcher when its owner ends without a stop signal.
sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

} // namespace

TStopSignalWatcher::TStopSignalWatcher(std::function<void()> onStop) {
    const sigset_t watched = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &watched, &previousMask_);
    // A shell starts background programs with SIGINT ignored, and whether an ignored signal still reaches sigwait
    // is left open by POSIX.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    thread_ = std::thread([watched, onStop = std::move(onStop)] {
        int received = 0;
        sigwait(&watched, &received);
        if (received != SIGUSR1) {
            onStop();
        }
    });
}

TStopSignalWatcher::~TStopSignalWatcher() {
    // Wakes the watcher if it is still waiting; a no-op signal if it has already returned but not been joined.
    pthread_kill(thread_.native_handle(), SIGUSR1);
    thread_.join();
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}
