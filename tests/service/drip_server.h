// A bare TCP server on a free port of 127.0.0.1 that answers with a fixed script of bytes and pauses, for answers
// an HTTP server library will not send: a flood of interim answers, header lines that trickle in, an endless body.
#pragma once

#include "service/stored_address.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// What the server sends on every connection once the request's head has arrived: Head at once, then Repeat after
// every pause of Every, Times times (0: until the peer goes or the server ends). After that it closes the connection
// when CloseAtEnd is set, and otherwise holds it open without a word.
struct TDripScript {
    std::string Head;
    std::string Repeat;
    std::chrono::milliseconds Every{0};
    int Times = 0;
    bool CloseAtEnd = false;
};

// Serves one connection at a time on its own thread from construction until the object goes.
class TDripServer {
public:
    explicit TDripServer(TDripScript script);
    ~TDripServer();
    TDripServer(const TDripServer&) = delete;
    TDripServer& operator=(const TDripServer&) = delete;

    int Port() const { return port_; }

    // This server's address in stored form, with the given path and query.
    TEncodedAddress Address(const std::u16string& path, const std::u16string& query) const;

private:
    void Serve();
    void Answer(int connection);
    bool Send(int connection, const std::string& bytes);
    // Waits for `pause`; false when the server is ending.
    bool Pause(std::chrono::milliseconds pause);

    TDripScript script_;
    int listener_ = -1;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;
    int connection_ = -1;
    std::thread thread_;
};
