// The placement and the text of the program's top-level windows.
#pragma once

#include "flow/layout_table.h"
#include "win32/windows_api.h"

#include <string>

// The size of the frame of a window with the given styles whose client area has the size `clientSize`.
TSize FrameSize(TSize clientSize, DWORD style, DWORD extendedStyle);

// Sizes `window` so that its client area has the size `clientSize`, and places it in the work area of its monitor by
// the program's placement rule (PlaceInWorkArea).
void CentreOnScreen(HWND window, TSize clientSize);

// The text of a window (a caption, an edit box's contents). Returned in place, so that a caller that wipes it after
// use leaves no copy behind.
std::wstring WindowText(HWND window);
