// The tests' loopback sockets over the POSIX socket calls.
#include "tests/service/loopback_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Descriptor(std::uintptr_t handle) {
    return static_cast<int>(handle);
}

// Port 0 asks bind for a free port, which Port() then reads back. Address and port go in network
// byte order.
sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// An error or a hang-up also counts as ready, because poll reports both unasked; the receive or
// send that follows then tells which it was. A time-out or an interrupted wait gives false.
bool Poll(int descriptor, short events, std::chrono::milliseconds wait) {
    pollfd watched{descriptor, events, 0};
    return poll(&watched, 1, static_cast<int>(wait.count())) > 0;
}

// Valid only straight after the failed call, before anything else can change errno.
bool WouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

TLoopbackSocket TLoopbackSocket::Listening(int backlog) {
    // A failed socket() returns -1, which the cast turns into UINTPTR_MAX, the value of kNone, so
    // IsOpen() is the check for failure.
    TLoopbackSocket listener(static_cast<std::uintptr_t>(socket(AF_INET, SOCK_STREAM, 0)));
    sockaddr_in address = LoopbackAddress(0);
    // The checks run in order and stop at the first failure; on the throw the destructor closes
    // whatever was opened.
    if (!listener.IsOpen() ||
        bind(Descriptor(listener.handle_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(Descriptor(listener.handle_), backlog) != 0) {
        throw std::runtime_error("no loopback port to listen on");
    }
    return listener;
}

TLoopbackSocket TLoopbackSocket::ConnectedTo(int port) {
    TLoopbackSocket connection(static_cast<std::uintptr_t>(socket(AF_INET, SOCK_STREAM, 0)));
    sockaddr_in address = LoopbackAddress(port);
    if (!connection.IsOpen() ||
        connect(Descriptor(connection.handle_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("no connection to the loopback port");
    }
    return connection;
}

int TLoopbackSocket::UnusedPort() {
    // Bound but never listening, then closed: the system gave the port to no one else meanwhile.
    TLoopbackSocket bound(static_cast<std::uintptr_t>(socket(AF_INET, SOCK_STREAM, 0)));
    sockaddr_in address = LoopbackAddress(0);
    if (!bound.IsOpen() ||
        bind(Descriptor(bound.handle_), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return -1;
    }
    // The port is read before `bound` is destroyed and its descriptor closed.
    return bound.Port();
}

int TLoopbackSocket::Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(Descriptor(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    return ntohs(address.sin_port);
}

bool TLoopbackSocket::WaitReadable(std::chrono::milliseconds wait) const {
    return Poll(Descriptor(handle_), POLLIN, wait);
}

bool TLoopbackSocket::WaitWritable(std::chrono::milliseconds wait) const {
    return Poll(Descriptor(handle_), POLLOUT, wait);
}

TLoopbackSocket TLoopbackSocket::Accept() const {
    // The listening socket stays in blocking mode, so Serve calls this only after WaitReadable has
    // reported a connection.
    const int accepted = accept(Descriptor(handle_), nullptr, nullptr);
    if (accepted < 0) {
        return {};
    }
    TLoopbackSocket connection(static_cast<std::uintptr_t>(accepted));
    // Linux does not pass O_NONBLOCK on from the listener, so it is set here, added to the flags
    // the socket already has.
    fcntl(accepted, F_SETFL, fcntl(accepted, F_GETFL) | O_NONBLOCK);
    return connection;
}

long TLoopbackSocket::Receive(char* bytes, std::size_t size) const {
    // With nothing arrived yet, a non-blocking socket also gives -1 here, so wait with
    // WaitReadable first.
    return static_cast<long>(recv(Descriptor(handle_), bytes, size, 0));
}

long TLoopbackSocket::Send(std::string_view bytes) const {
    // A peer that went must end the send with an error, not the process with SIGPIPE.
    const ssize_t sent = send(Descriptor(handle_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
        return WouldBlock() ? 0 : -1;
    }
    return static_cast<long>(sent);
}

void TLoopbackSocket::ResetOnClose() const {
    // Lingering switched on with a time of zero makes close drop unsent data and send a reset.
    const linger abrupt{1, 0};
    setsockopt(Descriptor(handle_), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
}

void TLoopbackSocket::EndSending() const {
    // Only the sending side ends; the peer reads the end of the stream, while this side could
    // still receive.
    shutdown(Descriptor(handle_), SHUT_WR);
}

void TLoopbackSocket::Close() {
    if (IsOpen()) {
        // The handle is cleared as it is closed, so a second Close finds nothing to do and cannot
        // hit a descriptor number the system has since reused.
        close(Descriptor(std::exchange(handle_, kNone)));
    }
}

void KeepLoopbackOffProxies() {
    setenv("no_proxy", "127.0.0.1", 1);
}
