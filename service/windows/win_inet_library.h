// WinINet, loaded from the system folder at the first service query rather than at start-up.
#pragma once

#include "service/system_library.h"

#include <windows.h>
#include <wininet.h>

// The WinINet functions the fetch calls, typed by the system's own declarations.
struct TWinInetFunctions {
    static constexpr const char* kLibraryName = "wininet.dll";
    static bool Resolve(TSystemLibrary& library, TWinInetFunctions& functions);

    decltype(&::HttpOpenRequestW) HttpOpenRequestW = nullptr;
    decltype(&::HttpQueryInfoW) HttpQueryInfoW = nullptr;
    decltype(&::HttpSendRequestW) HttpSendRequestW = nullptr;
    decltype(&::InternetCloseHandle) InternetCloseHandle = nullptr;
    decltype(&::InternetConnectW) InternetConnectW = nullptr;
    decltype(&::InternetCrackUrlW) InternetCrackUrlW = nullptr;
    decltype(&::InternetOpenW) InternetOpenW = nullptr;
    decltype(&::InternetQueryDataAvailable) InternetQueryDataAvailable = nullptr;
    decltype(&::InternetReadFile) InternetReadFile = nullptr;
    decltype(&::InternetSetOptionW) InternetSetOptionW = nullptr;
    decltype(&::InternetSetStatusCallbackW) InternetSetStatusCallbackW = nullptr;
};

using TWinInetLibrary = TLoadedLibrary<TWinInetFunctions>;
