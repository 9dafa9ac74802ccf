// The thread's COM apartment, which the imaging component needs, for the life of one scope.
#pragma once

#include "win32/windows_api.h"

class TComApartment {
public:
    TComApartment() : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;
    ~TComApartment() {
        if (entered_) {
            CoUninitialize();
        }
    }

private:
    bool entered_;
};
