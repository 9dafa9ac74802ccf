// The Qt face of the start-up loop.
#include "qt/startup_face.h"

#include "qt/application_loop.h"
#include "qt/signal_window.h"

// AdoptMainWindow takes the new window over by unique_ptr, so window_ is a borrowed pointer that
// this class must not delete. AskPassword and RunSignalWindow just forward.
TPasswordOutcome TQtStartupFace::AskPassword() {
    return services_.AskPassword();
}

TMainForm& TQtStartupFace::CreateSignalWindow() {
    window_ = static_cast<TQtSignalWindow*>(
        services_.Application->AdoptMainWindow(std::make_unique<TQtSignalWindow>(services_)));
    return window_->Form();
}

void TQtStartupFace::RunSignalWindow() {
    services_.Application->Run();
}
