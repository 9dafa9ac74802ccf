// The object behind a window of the program's own classes: handed over as the creation parameter and kept in the
// window's user data, so that the class's window procedure finds it for every message.
#pragma once

#include "win32/windows_api.h"

// The object of `window` for `message`: on WM_NCCREATE the one passed to CreateWindowExW, which is stored in the
// window's user data and given the window's handle in `handle`; later the stored one; null for the messages that
// come before WM_NCCREATE and after the object let go of the window.
template <typename TObject> TObject* WindowObject(HWND window, UINT message, LPARAM lParam, HWND TObject::*handle) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->*handle = window;
    }
    return reinterpret_cast<TObject*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
