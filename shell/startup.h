// The program's main block: the start-up loop and the globals it shares with the windows.
#pragma once

#include "shell/shell_services.h"

#include <QString>

class TMainForm;

// Result of the last password dialog shown by the start-up loop; 0 before the first one.
extern int mr;

// The password typed last, also when the service rejected it; written on every press of OK, read by every refresh.
extern QString MT4PASS;

// The one signal window; set before its creation handler runs, empty until then.
extern TMainForm* MainForm;

// Asks for the password until a dialog accepts or stops; after an accepted one, creates the signal window into
// MainForm and runs it until the program ends.
void RunStartupLoop(const TShellServices& services);

// The whole program with its real service query, error box, alert and main loop. Needs a QApplication.
int RunVarnolite();
