// The Windows program around the start-up loop.
#include "win32/startup_face.h"

#include "flow/password_unit.h"
#include "win32/password_dialog.h"

TWin32StartupFace::TWin32StartupFace(const TPictureLoader& pictures, TServiceQuery query)
    : pictures_(pictures), query_(std::move(query)) {}

TPasswordOutcome TWin32StartupFace::AskPassword() {
    // Before the signal window exists the dialog has no owner.
    TWin32PasswordDialog dialog(nullptr, pictures_);
    return TPasswordDlg::ExecuteModal(dialog, query_);
}

TMainForm& TWin32StartupFace::CreateSignalWindow() {
    signalWindow_ = std::make_unique<TWin32SignalWindow>(pictures_, query_);
    return signalWindow_->Form();
}

void TWin32StartupFace::RunSignalWindow() {
    if (signalWindow_ != nullptr) {
        signalWindow_->Run();
    }
}
