// Turns SIGINT and SIGTERM into an ordinary call on a thread of its own, so stopping needs no signal handler.
#pragma once

#include <csignal>
#include <functional>
#include <thread>

// Blocks SIGINT and SIGTERM in the creating thread, and so in every thread created after it, and waits for them
// on its own thread, which then calls `onStop` once. Create it before any other thread.
class TStopSignalWatcher {
public:
    explicit TStopSignalWatcher(std::function<void()> onStop);
    ~TStopSignalWatcher();
    TStopSignalWatcher(const TStopSignalWatcher&) = delete;
    TStopSignalWatcher& operator=(const TStopSignalWatcher&) = delete;

private:
    sigset_t previousMask_{};
    std::thread thread_;
};
