// The child controls of the program's windows, made from the system's control classes.
#pragma once

#include "win32/windows_api.h"

// Makes a control of the class `windowClass` with the given styles and text at `place` in the client area of
// `parent`, which knows it by `id` (its notifications carry it), and gives it `font`.
HWND CreateChildControl(HWND parent, int id, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                        DWORD extendedStyle, const RECT& place, HFONT font);
