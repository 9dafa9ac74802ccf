// The program's globals, shared by the start-up loop, the password dialog and the signal window.
#pragma once

#include "flow/dialog_result.h"

#include <string>

class TMainForm;

// Result of the last password dialog shown by the start-up loop; 0 before the first one.
extern int mr;

// The password typed last, also when the service rejected it; written on every press of OK, read by every refresh.
extern std::u16string MT4PASS;

// The one signal window; set before its creation handler runs, empty until then.
extern TMainForm* MainForm;
