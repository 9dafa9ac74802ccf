// The program's error box: the system's task dialog titled "Error" with the error icon and one OK button.
#pragma once

#include "win32/windows_api.h"

#include <string>

// Shows `text` and returns once the user has dismissed the box; `owner` (may be null) is disabled meanwhile. Where
// the system has no task dialog, the system's message box with the same title, icon and button shows it.
void ShowErrorBox(HWND owner, const std::u16string& text);
