// A signal service that answers its first queries at once and then drips every answer, a byte at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Listens on a local port in a thread of its own and serves one connection at a time, as the program makes them.
// The first answers go out whole (their bodies given descrambled, scrambled here as the service does); every later
// one sends its headers and then one byte a second of a body far too long to finish, until the client gives up and
// closes the connection.
class TDrippingPeer {
public:
    using TClock = std::chrono::steady_clock;

    // One query: when its request arrived and when its answer ended (the client closed, or the answer was whole).
    struct TExchange {
        TClock::time_point Arrived;
        TClock::time_point Ended;
        bool Finished = false;
    };

    explicit TDrippingPeer(std::vector<std::string> promptReplies);
    TDrippingPeer(const TDrippingPeer&) = delete;
    TDrippingPeer& operator=(const TDrippingPeer&) = delete;
    ~TDrippingPeer();

    // Starts listening on 127.0.0.1:`port`; false with `Error()` otherwise.
    bool Start(std::uint16_t port);

    // The queries so far.
    std::vector<TExchange> Exchanges() const;

    // Waits until `count` queries have arrived and the answers of the first `ended` of them have ended.
    bool WaitFor(std::size_t count, std::size_t ended, std::chrono::milliseconds timeout) const;

    std::string Error() const { return error_; }

private:
    void Serve();
    void Answer(int connection);
    void Drip(int connection, std::size_t index);
    void EndExchange(std::size_t index);

    std::vector<std::string> promptBodies_;
    std::string error_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<TExchange> exchanges_;
    std::thread thread_;
};
