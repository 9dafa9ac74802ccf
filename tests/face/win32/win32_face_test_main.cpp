// Entry of the Win32 face's contract tests: the thread set up as the Windows program sets up its own, a COM apartment
// for the pictures' decoder and the common controls of the manifest's version.
#include "win32/com_apartment.h"
#include "win32/windows_api.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TComApartment apartment;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
