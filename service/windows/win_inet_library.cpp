// WinINet, loaded from the system folder at the first service query rather than at start-up.
#include "service/windows/win_inet_library.h"

bool TWinInetFunctions::Resolve(TSystemLibrary& library, TWinInetFunctions& functions) {
    // Every lookup runs, so that the first one missing is the one named.
    bool all = library.Resolve("HttpOpenRequestW", functions.HttpOpenRequestW);
    all &= library.Resolve("HttpQueryInfoW", functions.HttpQueryInfoW);
    all &= library.Resolve("HttpSendRequestW", functions.HttpSendRequestW);
    all &= library.Resolve("InternetCloseHandle", functions.InternetCloseHandle);
    all &= library.Resolve("InternetConnectW", functions.InternetConnectW);
    all &= library.Resolve("InternetCrackUrlW", functions.InternetCrackUrlW);
    all &= library.Resolve("InternetOpenW", functions.InternetOpenW);
    all &= library.Resolve("InternetQueryDataAvailable", functions.InternetQueryDataAvailable);
    all &= library.Resolve("InternetReadFile", functions.InternetReadFile);
    all &= library.Resolve("InternetSetOptionW", functions.InternetSetOptionW);
    all &= library.Resolve("InternetSetStatusCallbackW", functions.InternetSetStatusCallbackW);
    return all;
}
