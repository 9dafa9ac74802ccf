// A signal service that answers its first queries at once and then drips every answer, a byte at a time.
#include "tests/e2e/dripping_peer.h"

#include "service/text_codecs.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Slower than any deadline of the client, yet never so still that it takes the connection for stalled.
constexpr auto kDripPeriod = std::chrono::milliseconds(1000);
// At one byte per kDripPeriod this body would take 100,000 seconds, more than 27 hours, so a
// client that waits for its end always meets its own deadline first.
constexpr int kDrippedBodyBytes = 100'000;
// How often the threads look whether the peer is stopping.
constexpr int kPollMs = 100;

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a write to a connection
// the client has closed into a false result; without it SIGPIPE would end the whole test process.
bool SendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The length announces the complete body even when Drip sends it byte by byte, so the client keeps
// waiting for the rest.
std::string Headers(std::size_t bodySize) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(bodySize) +
           "\r\nConnection: close\r\n\r\n";
}

} // namespace

// The bodies are scrambled before the serving thread exists and only read afterwards, so Answer
// uses them without the mutex.
TDrippingPeer::TDrippingPeer(std::vector<std::string> promptReplies) {
    for (std::string& reply : promptReplies) {
        promptBodies_.push_back(str_crypt_ansi(std::move(reply)));
    }
}

// The thread polls and accepts on the listener, so it must be joined before the descriptor is
// closed. After a failed Start there is no thread, but the socket may still need closing.
TDrippingPeer::~TDrippingPeer() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

bool TDrippingPeer::Start(std::uint16_t port) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    // Lets a later scenario bind the same port while connections of an earlier one linger in
    // TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener_, 4) != 0) {
        error_ = "cannot listen on port " + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    thread_ = std::thread([this] { Serve(); });
    return true;
}

std::vector<TDrippingPeer::TExchange> TDrippingPeer::Exchanges() const {
    const std::lock_guard lock(mutex_);
    return exchanges_;
}

// With `ended` 0 only arrivals matter: WaitFor(4, 0, ...) holds once the fourth query is recorded.
// Comparing the size with `ended` as well keeps the loop's index in range. A timeout that is
// already past still tests the condition once.
bool TDrippingPeer::WaitFor(std::size_t count, std::size_t ended, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        if (exchanges_.size() < count || exchanges_.size() < ended) {
            return false;
        }
        for (std::size_t i = 0; i < ended; ++i) {
            if (!exchanges_[i].Finished) {
                return false;
            }
        }
        return true;
    });
}

void TDrippingPeer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The short wait lets the loop see stopping_; a bare accept could block for good and hang
        // the destructor's join.
        if (poll(&waiting, 1, kPollMs) <= 0) {
            continue;
        }
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            Answer(connection);
            close(connection);
        }
    }
}

void TDrippingPeer::Answer(int connection) {
    // The request ends with an empty line; a GET has no body.
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, kPollMs) <= 0) {
            continue;
        }
        const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t index = 0;
    {
        // Taking the index and adding the entry under one lock ties the query to its answer: with
        // two prompt replies, indexes 0 and 1 go out whole and index 2 is the first to drip.
        const std::lock_guard lock(mutex_);
        index = exchanges_.size();
        exchanges_.push_back({TClock::now(), {}, false});
    }
    changed_.notify_all();
    if (index < promptBodies_.size()) {
        SendAll(connection, Headers(promptBodies_[index].size()) + promptBodies_[index]);
        EndExchange(index);
        return;
    }
    Drip(connection, index);
}

void TDrippingPeer::Drip(int connection, std::size_t index) {
    char ignored[256];
    if (SendAll(connection, Headers(kDrippedBodyBytes))) {
        auto next = TClock::now();
        for (int sent = 0; sent < kDrippedBodyBytes && !stopping_; ++sent) {
            if (!SendAll(connection, "x")) {
                break;
            }
            // Advances from the schedule, not from the current time, so a late wake-up does not
            // delay all later bytes.
            next += kDripPeriod;
            // Waits for the next byte's turn, ending early when the client closes the connection.
            bool closed = false;
            while (!stopping_ && TClock::now() < next) {
                pollfd readable{connection, POLLIN, 0};
                if (poll(&readable, 1, kPollMs) > 0 && recv(connection, ignored, sizeof(ignored), 0) <= 0) {
                    closed = true;
                    break;
                }
            }
            if (closed) {
                break;
            }
        }
    }
    EndExchange(index);
}

void TDrippingPeer::EndExchange(std::size_t index) {
    {
        // The end time and the flag change together, so a reader that sees Finished also sees a
        // valid Ended.
        const std::lock_guard lock(mutex_);
        exchanges_[index].Ended = TClock::now();
        exchanges_[index].Finished = true;
    }
    changed_.notify_all();
}
