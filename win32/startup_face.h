// The Windows program around the start-up loop: the password dialog and the signal window with its main loop.
#pragma once

#include "flow/password_query.h"
#include "flow/startup_face.h"
#include "service/signal_history.h"
#include "win32/picture_loader.h"
#include "win32/signal_window.h"
#include "win32/system_call_barrier.h"

#include <memory>

class TWin32StartupFace final : public TStartupFace {
public:
    TWin32StartupFace(const TPictureLoader& pictures, TServiceQuery query);

    TPasswordOutcome AskPassword() override;
    TMainForm& CreateSignalWindow() override;
    void RunSignalWindow() override;

private:
    const TPictureLoader& pictures_;
    TServiceQuery query_;
    std::unique_ptr<TSignalHistory> history_;
    std::unique_ptr<TWin32SignalWindow> signalWindow_;
    // The signal window's timers stop before the box of a program that ends on an exception; made after the window
    // and gone before it.
    std::unique_ptr<TStoppedBeforeEnding> timersStopped_;
};

// Runs the start-up loop on `face` behind the barrier of system calls: the signal window's first refresh runs from
// the loop itself, before any message loop, and an exception in it ends the program as one in a window procedure
// does, with the log line and the box.
void RunStartupLoopBehindBarrier(TStartupFace& face);
