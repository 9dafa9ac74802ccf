// The Windows program around the start-up loop.
#include "win32/startup_window_face.h"

#include "flow/password_unit.h"
#include "win32/password_dialog_window.h"

TStartupWindowFace::TStartupWindowFace(const TPictureLoader& pictures, TServiceQuery query)
    : pictures_(pictures), query_(std::move(query)) {}

TPasswordOutcome TStartupWindowFace::AskPassword() {
    // Before the signal window exists the dialog has no owner.
    TPasswordDialogWindow dialog(nullptr, pictures_);
    return TPasswordDlg::ExecuteModal(dialog, query_);
}

TMainForm& TStartupWindowFace::CreateSignalWindow() {
    signalWindow_ = std::make_unique<TSignalWindow>(pictures_, query_);
    return signalWindow_->Form();
}

void TStartupWindowFace::RunSignalWindow() {
    if (signalWindow_ != nullptr) {
        signalWindow_->Run();
    }
}
