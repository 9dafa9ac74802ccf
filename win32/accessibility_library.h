// The system's accessibility functions (oleacc.dll), loaded from the system folder when a screen reader first asks a
// window about its controls rather than at start-up.
#pragma once

#include "service/system_library.h"
#include "win32/windows_api.h"

#include <oleacc.h>

struct TAccessibilityFunctions {
    static constexpr const char* kLibraryName = "oleacc.dll";
    static bool Resolve(TSystemLibrary& library, TAccessibilityFunctions& functions);

    decltype(&::AccessibleObjectFromWindow) AccessibleObjectFromWindow = nullptr;
    decltype(&::LresultFromObject) LresultFromObject = nullptr;
};

using TAccessibilityLibrary = TLoadedLibrary<TAccessibilityFunctions>;
