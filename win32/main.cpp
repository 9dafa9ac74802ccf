// Entry point of the Windows program file; the start-up loop and the windows of the Win32 face begin here.
#include <windows.h>

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
    return 0;
}
