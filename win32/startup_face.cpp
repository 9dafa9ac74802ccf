// The Windows program around the start-up loop.
#include "win32/startup_face.h"

#include "flow/password_unit.h"
#include "flow/startup_loop.h"
#include "service/signal_history_file.h"
#include "win32/password_dialog.h"

// Carries out the steps of the start-up loop: asking for the password, making the signal window
// and running it. The history is owned here and lent to each window as a plain pointer, and
// running does nothing until a window has been made.
TWin32StartupFace::TWin32StartupFace(const TPictureLoader& pictures, TServiceQuery query)
    : pictures_(pictures), query_(std::move(query)), history_(UserSignalHistory()) {}

TPasswordOutcome TWin32StartupFace::AskPassword() {
    // Before the signal window exists the dialog has no owner.
    TWin32PasswordDialog dialog(nullptr, pictures_);
    return TPasswordDlg::ExecuteModal(dialog, query_);
}

TMainForm& TWin32StartupFace::CreateSignalWindow() {
    // The old stop holds a plain pointer to the old window, so it must go before the next line
    // destroys that window.
    timersStopped_.reset();
    signalWindow_ = std::make_unique<TWin32SignalWindow>(pictures_, query_, history_.get());
    timersStopped_ = std::make_unique<TStoppedBeforeEnding>([window = signalWindow_.get()] {
        window->StopTimer(TSignalTimer::Timer1);
        window->StopTimer(TSignalTimer::Timer2);
    });
    return signalWindow_->Form();
}

void TWin32StartupFace::RunSignalWindow() {
    if (signalWindow_ != nullptr) {
        signalWindow_->Run();
    }
}

void RunStartupLoopBehindBarrier(TStartupFace& face) {
    CallFromSystem([&face] { RunStartupLoop(face); });
}
