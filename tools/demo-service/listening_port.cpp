// Linux: SO_REUSEADDR alone (the library's default adds SO_REUSEPORT, which shares a port). Windows:
// SO_EXCLUSIVEADDRUSE, since SO_REUSEADDR there lets another socket take over a port in use; the error is Winsock's,
// not errno.
#include "tools/demo-service/listening_port.h"

#include <cerrno>
#include <cstring>

void TakePortAlone(socket_t socket) {
    const int on = 1;
#ifdef _WIN32
    setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof(on));
#else
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
#endif
}

std::string BindFailureReason() {
#ifdef _WIN32
    const int reason = WSAGetLastError();
    // A port held with SO_EXCLUSIVEADDRUSE refuses with WSAEACCES.
    if (reason == WSAEADDRINUSE || reason == WSAEACCES) {
        return "the port is already in use";
    }
    return "Winsock error " + std::to_string(reason);
#else
    const int reason = errno;
    return reason == EADDRINUSE ? "the port is already in use" : std::strerror(reason);
#endif
}
