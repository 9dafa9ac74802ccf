// The system's accessibility functions (oleacc.dll), loaded from the system folder at their first use.
#include "win32/accessibility_library.h"

bool TAccessibilityFunctions::Resolve(TSystemLibrary& library, TAccessibilityFunctions& functions) {
    // Every lookup runs, so that the first one missing is the one named.
    bool all = library.Resolve("AccessibleObjectFromWindow", functions.AccessibleObjectFromWindow);
    all &= library.Resolve("LresultFromObject", functions.LresultFromObject);
    return all;
}
