// The screen's device context, or a window's, for one scope, in which text is measured and fonts are looked up.
#pragma once

#include "win32/windows_api.h"

class TScreenContext {
public:
    // The context of the client area of `window`; of the whole screen without one.
    explicit TScreenContext(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    TScreenContext(const TScreenContext&) = delete;
    TScreenContext& operator=(const TScreenContext&) = delete;
    ~TScreenContext() { ReleaseDC(window_, dc_); }

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};
