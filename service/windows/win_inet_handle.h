// Owner of one WinINet handle, so that every handle is closed on every path.
#pragma once

#include "service/windows/win_inet_library.h"

#include <memory>
#include <type_traits>

// A handle exists only once WinINet was loaded, so the library is there to close it.
struct TInternetHandleClose {
    void operator()(HINTERNET handle) const noexcept { TWinInetLibrary::Get()->InternetCloseHandle(handle); }
};

// One WinINet handle (session, connection or request), closed when its owner goes; copying is not possible.
using TInternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, TInternetHandleClose>;
