// A bare TCP server that answers every connection with a fixed script of bytes and pauses.
#include "tests/service/drip_server.h"

#include "service/text_codecs.h"
#include "tests/service/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reads the request up to the blank line that ends its head; false when the peer went first.
bool ReadRequestHead(int connection) {
    std::string seen;
    char chunk[512];
    // Searches all the text so far, since the blank line may be split between two reads.
    while (seen.find("\r\n\r\n") == std::string::npos) {
        const ssize_t count = recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0) {
            return false;
        }
        seen.append(chunk, static_cast<std::size_t>(count));
    }
    return true;
}

} // namespace

TDripServer::TDripServer(TDripScript script) : script_(std::move(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname then reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        if (listener_ >= 0) {
            close(listener_);
        }
        throw std::runtime_error("drip server could not listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listener and the script at once.
    thread_ = std::thread([this] { Serve(); });
}

TDripServer::~TDripServer() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
        // Wakes a send blocked on a full socket as well as the accept below.
        if (connection_ >= 0) {
            shutdown(connection_, SHUT_RDWR);
        }
    }
    ending_.notify_all();
    shutdown(listener_, SHUT_RDWR);
    // The thread must be done with the listener before it is closed, or its number could be reused
    // under a running accept.
    thread_.join();
    close(listener_);
}

TEncodedAddress TDripServer::Address(const std::u16string& path, const std::u16string& query) const {
    return {Encode64(u"http://"), Encode64(LocalAuthority(port_)), Encode64(path), Encode64(query)};
}

void TDripServer::Serve() {
    for (;;) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            // A connection accepted while the destructor runs may come too late for its shutdown,
            // so it is dropped here and never answered.
            if (ended_) {
                close(connection);
                return;
            }
            connection_ = connection;
        }
        Answer(connection);
        {
            const std::lock_guard lock(mutex_);
            // Cleared before the close, so that the destructor cannot shut down a number that
            // already belongs to another descriptor.
            connection_ = -1;
        }
        close(connection);
    }
}

void TDripServer::Answer(int connection) {
    if (!ReadRequestHead(connection) || !Send(connection, script_.Head)) {
        return;
    }
    // With Times at 0 only a failed Pause or Send ends the loop, that is, the server ending or the
    // peer going.
    for (int sent = 0; script_.Times == 0 || sent < script_.Times; ++sent) {
        if (!Pause(script_.Every) || !Send(connection, script_.Repeat)) {
            return;
        }
    }
    if (!script_.CloseAtEnd) {
        // The silent hold lasts one minute at most and ends early with the server; Serve then
        // closes the connection.
        Pause(std::chrono::minutes(1));
    }
}

bool TDripServer::Send(int connection, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished
        // peer into an error return, where SIGPIPE would end the whole test process.
        const ssize_t count = send(connection, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool TDripServer::Pause(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    // Even without a delay the end flag is checked, so an endless script sent at full speed still
    // stops.
    if (pause.count() == 0) {
        return !ended_;
    }
    // wait_for returns the value of the condition: true once the server is ending, false when the
    // whole pause has passed. A spurious wake-up does not cut the pause short.
    return !ending_.wait_for(lock, pause, [this] { return ended_; });
}
