// Entry point of the Windows program file: the start-up loop on the windows of the Win32 face.
#include "flow/mainunit.h"
#include "win32/com_apartment.h"
#include "win32/picture_loader.h"
#include "win32/program_log.h"
#include "win32/startup_face.h"
#include "win32/windows_api.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
    InstallServiceLog();
    const TComApartment apartment;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    {
        // The pictures' decoder is released before the apartment it lives in.
        const TPictureLoader pictures;
        TWin32StartupFace face(pictures, &TMainForm::tl_x);
        RunStartupLoopBehindBarrier(face);
    }
    return 0;
}
