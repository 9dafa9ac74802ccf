// The system's accessibility functions (oleacc.dll), loaded from the system folder when a screen reader first asks a
// window about its controls rather than at start-up.
#pragma once

#include "service/system_library.h"
#include "win32/windows_api.h"

#include <oleacc.h>

struct TAccessibilityFunctions {
    static constexpr const char* kLibraryName = "oleacc.dll";

    decltype(&::AccessibleObjectFromWindow) AccessibleObjectFromWindow = nullptr;
    decltype(&::LresultFromObject) LresultFromObject = nullptr;

    // The functions asked of the library, by their exported names.
    static constexpr auto Table() {
        return std::tuple{
            TLibraryFunction{"AccessibleObjectFromWindow", &TAccessibilityFunctions::AccessibleObjectFromWindow},
            TLibraryFunction{"LresultFromObject", &TAccessibilityFunctions::LresultFromObject},
        };
    }
};

using TAccessibilityLibrary = TLoadedLibrary<TAccessibilityFunctions>;
