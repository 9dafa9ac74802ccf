// The Qt face of the start-up loop: the password dialog, and the signal window with the main loop.
#pragma once

#include "flow/startup_face.h"
#include "qt/services.h"

class TQtSignalWindow;

// Asks for the password with the services' prompt, and makes the signal window the application loop's main window.
class TQtStartupFace : public TStartupFace {
public:
    explicit TQtStartupFace(TQtServices services) : services_(std::move(services)) {}

    TPasswordOutcome AskPassword() override;
    TMainForm& CreateSignalWindow() override;
    void RunSignalWindow() override;

    // The signal window; null before it is created.
    TQtSignalWindow* Window() const { return window_; }

private:
    TQtServices services_;
    TQtSignalWindow* window_ = nullptr;
};
