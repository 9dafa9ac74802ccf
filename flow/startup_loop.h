// The program's main block: the start-up loop.
#pragma once

class TStartupFace;

// Asks for the password until a dialog accepts or stops; after an accepted one, creates the signal window into
// MainForm, runs its creation handler and then the main loop until the program ends.
void RunStartupLoop(TStartupFace& face);
