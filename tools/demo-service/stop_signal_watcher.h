// Turns SIGINT and SIGTERM (on Windows: Ctrl+C, Ctrl+Break and closing the console) into an ordinary call, so
// stopping needs no signal handler. stop_signal_watcher.cpp is the POSIX one, windows/ the Windows one.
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
#ifndef _WIN32
    sigset_t previousMask_{};
    std::thread thread_;
#endif
};
