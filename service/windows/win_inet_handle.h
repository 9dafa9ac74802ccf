// Owner of one WinINet handle, so that every handle is closed on every path.
#pragma once

#include <memory>
#include <type_traits>
#include <windows.h>
#include <wininet.h>

struct TInternetHandleClose {
    void operator()(HINTERNET handle) const noexcept { InternetCloseHandle(handle); }
};

// One WinINet handle (session, connection or request), closed when its owner goes; copying is not possible.
using TInternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, TInternetHandleClose>;
