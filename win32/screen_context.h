// The screen's device context for one scope, in which text is measured and fonts are looked up.
#pragma once

#include "win32/windows_api.h"

class TScreenContext {
public:
    TScreenContext() : dc_(GetDC(nullptr)) {}
    TScreenContext(const TScreenContext&) = delete;
    TScreenContext& operator=(const TScreenContext&) = delete;
    ~TScreenContext() { ReleaseDC(nullptr, dc_); }

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};
