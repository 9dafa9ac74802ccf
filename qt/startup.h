// The program's main block on Qt: the start-up loop with the Qt faces, and the whole program.
#pragma once

#include "qt/services.h"

// Runs the start-up loop with the Qt password dialog and signal window, reaching outside through `services`.
void RunStartupLoop(const TQtServices& services);

// The whole program with its real service query, error box, alert and main loop. Needs a QApplication.
int RunVarnolite();
