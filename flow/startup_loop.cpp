// The program's main block: the start-up loop.
#include "flow/startup_loop.h"

#include "flow/globals.h"
#include "flow/mainunit.h"
#include "flow/startup_face.h"

namespace {

// Creates the signal window, runs its first refresh and then the main loop, unless that refresh ended the program.
void RunSignalWindow(TStartupFace& face) {
    MainForm = &face.CreateSignalWindow();
    MainForm->FormCreate();
    if (!MainForm->Terminated()) {
        face.RunSignalWindow();
    }
}

} // namespace

void RunStartupLoop(TStartupFace& face) {
    mr = 0;
    while (mr != mrOk && mr != mrCancel) {
        mr = face.AskPassword().Result;
        if (mr == mrOk) {
            RunSignalWindow(face);
        }
    }
}
