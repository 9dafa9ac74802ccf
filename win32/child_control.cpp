// The child controls of the program's windows, made from the system's control classes.
#include "win32/child_control.h"

HWND CreateChildControl(HWND parent, int id, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                        DWORD extendedStyle, const RECT& place, HFONT font) {
    HWND control = CreateWindowExW(extendedStyle, windowClass, text, style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}
