// The layout tables' colours and rectangles as the Windows API's own types.
#pragma once

#include "flow/layout_table.h"
#include "win32/windows_api.h"

inline COLORREF ToColorRef(TColour colour) {
    return RGB(colour.Red, colour.Green, colour.Blue);
}

// The rectangle of `geometry`, its corner moved by the parent's corner (`origin`) in the window's client area.
inline RECT ToRect(const TRect& geometry, POINT origin = {0, 0}) {
    const LONG left = origin.x + geometry.Left;
    const LONG top = origin.y + geometry.Top;
    return {left, top, left + geometry.Width, top + geometry.Height};
}
