// WinINet, loaded from the system folder at the first service query rather than at start-up.
#pragma once

#include "service/system_library.h"

#include <windows.h>
#include <wininet.h>

// The WinINet functions the fetch calls, typed by the system's own declarations.
struct TWinInetFunctions {
    // This is a bare file name with no path, so it says nothing about the folder the library must
    // come from.
    static constexpr const char* kLibraryName = "wininet.dll";

    // decltype takes only the type, including the calling convention, and never evaluates the
    // address, so these members create no link-time need for the DLL. The leading :: picks the
    // system's declaration over the member of the same name. Each pointer is null until it is
    // filled and must not be called before then.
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

    // The functions asked of the library, by their exported names.
    static constexpr auto Table() {
        // Each row ties an exported name to the member that receives its address. The members have
        // different pointer types, so the rows differ in type too and need a tuple rather than an
        // array. A new function needs both a member above and a row here; without the row, this
        // table never asks for it.
        return std::tuple{
            TLibraryFunction{"HttpOpenRequestW", &TWinInetFunctions::HttpOpenRequestW},
            TLibraryFunction{"HttpQueryInfoW", &TWinInetFunctions::HttpQueryInfoW},
            TLibraryFunction{"HttpSendRequestW", &TWinInetFunctions::HttpSendRequestW},
            TLibraryFunction{"InternetCloseHandle", &TWinInetFunctions::InternetCloseHandle},
            TLibraryFunction{"InternetConnectW", &TWinInetFunctions::InternetConnectW},
            TLibraryFunction{"InternetCrackUrlW", &TWinInetFunctions::InternetCrackUrlW},
            TLibraryFunction{"InternetOpenW", &TWinInetFunctions::InternetOpenW},
            TLibraryFunction{"InternetQueryDataAvailable", &TWinInetFunctions::InternetQueryDataAvailable},
            TLibraryFunction{"InternetReadFile", &TWinInetFunctions::InternetReadFile},
            TLibraryFunction{"InternetSetOptionW", &TWinInetFunctions::InternetSetOptionW},
            TLibraryFunction{"InternetSetStatusCallbackW", &TWinInetFunctions::InternetSetStatusCallbackW},
        };
    }
};

using TWinInetLibrary = TLoadedLibrary<TWinInetFunctions>;
