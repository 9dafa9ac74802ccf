// The program's globals.
#include "flow/globals.h"

int mr = 0;
std::u16string MT4PASS;
TMainForm* MainForm = nullptr;
