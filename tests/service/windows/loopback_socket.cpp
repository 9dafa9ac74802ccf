// The tests' loopback sockets over Winsock.
#include "tests/service/loopback_socket.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <winsock2.h>

namespace {

// SOCKET is an unsigned integer as wide as a pointer, so the cast loses nothing.
SOCKET Handle(std::uintptr_t handle) {
    return static_cast<SOCKET>(handle);
}

// The static is initialised once, even with several threads, and keeps the outcome: after a failed
// start each later call throws as well.
void EnsureWinsock() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) {
        throw std::runtime_error("Winsock could not be started");
    }
}

// A failed socket() isn't reported here; callers check IsOpen() before they use the handle.
std::uintptr_t NewSocket() {
    EnsureWinsock();
    return static_cast<std::uintptr_t>(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
}

// Port 0 lets the system pick a free port at bind. Address and port go in network byte order.
sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    return address;
}

// Gives false both when the time runs out and when select fails. Winsock ignores the first
// argument of select.
bool Select(SOCKET socket, bool forWriting, std::chrono::milliseconds wait) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket, &set);
    // Whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500000 us.
    timeval interval{static_cast<long>(wait.count() / 1000), static_cast<long>(wait.count() % 1000 * 1000)};
    return select(0, forWriting ? nullptr : &set, forWriting ? &set : nullptr, nullptr, &interval) > 0;
}

// Winsock takes lengths as int, so a larger size is capped and the call handles just the first
// part.
int ChunkSize(std::size_t size) {
    return static_cast<int>(size < INT_MAX ? size : INT_MAX);
}

} // namespace

// The system chooses the port; Port() tells which one it is.
TLoopbackSocket TLoopbackSocket::Listening(int backlog) {
    TLoopbackSocket listener(NewSocket());
    sockaddr_in address = LoopbackAddress(0);
    if (!listener.IsOpen() ||
        bind(Handle(listener.handle_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(Handle(listener.handle_), backlog) != 0) {
        throw std::runtime_error("no loopback port to listen on");
    }
    return listener;
}

// The connection can succeed before Accept() is called, as the system queues it in the listener's
// backlog. The socket stays blocking, unlike an accepted one.
TLoopbackSocket TLoopbackSocket::ConnectedTo(int port) {
    TLoopbackSocket connection(NewSocket());
    sockaddr_in address = LoopbackAddress(port);
    if (!connection.IsOpen() ||
        connect(Handle(connection.handle_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("no connection to the loopback port");
    }
    return connection;
}

int TLoopbackSocket::UnusedPort() {
    // Bound but never listening, then closed: the system gave the port to no one else meanwhile.
    TLoopbackSocket bound(NewSocket());
    sockaddr_in address = LoopbackAddress(0);
    if (!bound.IsOpen() || bind(Handle(bound.handle_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return -1;
    }
    // Port() is evaluated before the local socket is destroyed, while it still has its address.
    return bound.Port();
}

int TLoopbackSocket::Port() const {
    sockaddr_in address{};
    int length = sizeof address;
    if (getsockname(Handle(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    return ntohs(address.sin_port);
}

// A listener counts as readable when a connection waits to be accepted, a connection also when the
// peer has ended sending.
bool TLoopbackSocket::WaitReadable(std::chrono::milliseconds wait) const {
    return Select(Handle(handle_), false, wait);
}

bool TLoopbackSocket::WaitWritable(std::chrono::milliseconds wait) const {
    return Select(Handle(handle_), true, wait);
}

// Listening() leaves the listener blocking, so this waits if no connection is pending;
// WaitReadable() beforehand bounds that wait.
TLoopbackSocket TLoopbackSocket::Accept() const {
    const SOCKET accepted = accept(Handle(handle_), nullptr, nullptr);
    if (accepted == INVALID_SOCKET) {
        return {};
    }
    TLoopbackSocket connection(static_cast<std::uintptr_t>(accepted));
    // Non-blocking mode lets Send() return 0 on a full buffer instead of hanging.
    u_long nonBlocking = 1;
    ioctlsocket(accepted, FIONBIO, &nonBlocking);
    return connection;
}

// Returns 0 once the peer has ended sending, and -1 on an error or when a non-blocking socket has
// nothing to read yet.
long TLoopbackSocket::Receive(char* bytes, std::size_t size) const {
    return recv(Handle(handle_), bytes, ChunkSize(size), 0);
}

// May take fewer bytes than offered, so the caller sends the rest; 0 means try again later, -1 a
// real error.
long TLoopbackSocket::Send(std::string_view bytes) const {
    const int sent = send(Handle(handle_), bytes.data(), ChunkSize(bytes.size()), 0);
    if (sent == SOCKET_ERROR) {
        return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
    }
    return sent;
}

// Lingering for zero seconds makes the later close drop unsent data and reset the connection, so
// call this before Close().
void TLoopbackSocket::ResetOnClose() const {
    const linger abrupt{1, 0};
    setsockopt(Handle(handle_), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abrupt), sizeof abrupt);
}

// The peer reads an end of stream, while this side can still receive.
void TLoopbackSocket::EndSending() const {
    shutdown(Handle(handle_), SD_SEND);
}

void TLoopbackSocket::Close() {
    if (IsOpen()) {
        // The member is cleared as the handle is taken, so a second Close() does nothing.
        closesocket(Handle(std::exchange(handle_, kNone)));
    }
}

// Replaces the variable for the whole process, so call it before a client reads its proxy
// settings.
void KeepLoopbackOffProxies() {
    _putenv_s("no_proxy", "127.0.0.1");
}
