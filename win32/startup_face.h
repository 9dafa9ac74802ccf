// The Windows program around the start-up loop: the password dialog and the signal window with its main loop.
#pragma once

#include "flow/password_query.h"
#include "flow/startup_face.h"
#include "win32/picture_loader.h"
#include "win32/signal_window.h"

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
    std::unique_ptr<TWin32SignalWindow> signalWindow_;
};
