// One TCP socket of 127.0.0.1 for the tests' stand-ins of the service, over the platform's own socket calls
// (tests/service/posix/ or tests/service/windows/; CMake picks the file). No call waits longer than it is told, so
// that a server thread always sees in time that it must end.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

class TLoopbackSocket {
public:
    TLoopbackSocket() = default;
    ~TLoopbackSocket() { Close(); }
    TLoopbackSocket(TLoopbackSocket&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
    TLoopbackSocket& operator=(TLoopbackSocket&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, kNone);
        }
        return *this;
    }
    TLoopbackSocket(const TLoopbackSocket&) = delete;
    TLoopbackSocket& operator=(const TLoopbackSocket&) = delete;

    // A socket listening on a free port with room for `backlog` connections in its queue; throws when there is none.
    static TLoopbackSocket Listening(int backlog);

    // A connection to `port`, made at once; throws when it could not be made.
    static TLoopbackSocket ConnectedTo(int port);

    // A port that nothing listens on, so that connections to it are refused; -1 when none could be found.
    static int UnusedPort();

    bool IsOpen() const { return handle_ != kNone; }

    // The local port; -1 when the system does not say.
    int Port() const;

    // Waits up to `wait` until a connection can be accepted or bytes (or the peer's end) can be read.
    bool WaitReadable(std::chrono::milliseconds wait) const;

    // Waits up to `wait` until the socket takes more bytes to send.
    bool WaitWritable(std::chrono::milliseconds wait) const;

    // The next connection in the queue, which never blocks a send or a receive; a closed socket when none waits.
    TLoopbackSocket Accept() const;

    // Reads what has arrived, up to `size` bytes: their count, 0 when the peer has ended, below 0 on a failure.
    long Receive(char* bytes, std::size_t size) const;

    // Hands as many of `bytes` to the system as it takes now: their count (0 while its buffer is full), below 0 when
    // the connection is gone.
    long Send(std::string_view bytes) const;

    // Tells the peer that nothing more comes, before the socket is closed.
    void EndSending() const;

    // Makes the close of the socket reset the connection instead of ending it in order.
    void ResetOnClose() const;

private:
    // The platform's socket (a descriptor or a Winsock handle) in one type for both.
    static constexpr std::uintptr_t kNone = UINTPTR_MAX;

    explicit TLoopbackSocket(std::uintptr_t handle) : handle_(handle) {}
    void Close();

    std::uintptr_t handle_ = kNone;
};

// Keeps every proxy that the environment names away from requests to 127.0.0.1 made by this process.
void KeepLoopbackOffProxies();
