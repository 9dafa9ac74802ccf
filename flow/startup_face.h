// What a face does for the start-up loop.
#pragma once

#include "flow/dialog_result.h"

class TMainForm;

// One toolkit's program around the start-up loop: the password dialog, and the signal window with its main loop.
class TStartupFace {
public:
    virtual ~TStartupFace() = default;

    // Shows one fresh password dialog and waits for its outcome.
    virtual TPasswordOutcome AskPassword() = 0;

    // Creates the signal window, hidden, and returns its flow; the face keeps the window for the rest of the process.
    virtual TMainForm& CreateSignalWindow() = 0;

    // Shows the signal window and runs the main loop until the window's flow ends the program (TSignalFace::
    // Terminate). Never called once the window's first refresh has ended the program.
    virtual void RunSignalWindow() = 0;
};
