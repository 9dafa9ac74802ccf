// A memory device context compatible with another one, for one scope: a picture is copied from it, or a drawing made
// off screen in it.
#pragma once

#include "win32/windows_api.h"

class TMemoryContext {
public:
    explicit TMemoryContext(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    TMemoryContext(const TMemoryContext&) = delete;
    TMemoryContext& operator=(const TMemoryContext&) = delete;
    ~TMemoryContext() { DeleteDC(dc_); }

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};
