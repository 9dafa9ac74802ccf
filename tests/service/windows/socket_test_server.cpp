// A small HTTP server on Winsock for the Windows test programs: scripted answers, and a record of what it saw.
#include "socket_test_server.h"

#include "service/text_codecs.h"

#include <stdexcept>
#include <ws2tcpip.h>

namespace {

// Long enough for any test; a held connection is never kept past it even if a test forgets to end.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::seconds(30);
// How often the accepting and reading loops look whether the server is going.
constexpr timeval kPollInterval = {0, 20000};

// The local static runs WSAStartup once per process, even when several threads arrive together.
// Later calls only reread the stored result, so after a failed start each call throws.
void EnsureWinsock() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) {
        throw std::runtime_error("Winsock could not be started");
    }
}

// Closes one socket when it goes.
class TOwnedSocket {
public:
    explicit TOwnedSocket(SOCKET socket) : socket_(socket) {}
    ~TOwnedSocket() {
        if (socket_ != INVALID_SOCKET) {
            closesocket(socket_);
        }
    }
    // Two owners of one handle would close it twice, and the second close could hit a socket that
    // has since been given the same handle.
    TOwnedSocket(const TOwnedSocket&) = delete;
    TOwnedSocket& operator=(const TOwnedSocket&) = delete;

    SOCKET Get() const { return socket_; }
    // Leaves INVALID_SOCKET behind, so the destructor closes nothing and the caller owns the
    // handle.
    SOCKET Release() { return std::exchange(socket_, INVALID_SOCKET); }

private:
    SOCKET socket_;
};

sockaddr_in LoopbackAddress(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A socket bound to a free port of 127.0.0.1, and that port.
TOwnedSocket BoundSocket(int& port) {
    TOwnedSocket bound(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    // Port 0 asks the system to pick a free port. The number is not known until getsockname has
    // written it back into the address.
    sockaddr_in address = LoopbackAddress(0);
    int length = sizeof address;
    // Stays -1 if any of the three calls below fails. Nothing is thrown here, so callers have to
    // look at the port.
    port = -1;
    if (bound.Get() != INVALID_SOCKET && bind(bound.Get(), reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(bound.Get(), reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    // With copying deleted there is no move either, so the local cannot be returned by name. Its
    // handle moves into a fresh temporary instead.
    return TOwnedSocket(bound.Release());
}

// Waits at most 20 ms. A listener is readable when a connection is pending, a connected socket
// when bytes have come or the peer has closed. An error from select counts as not readable.
bool Readable(SOCKET socket) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket, &set);
    // select takes a non-const pointer, so it gets a copy of the constant.
    timeval interval = kPollInterval;
    return select(0, &set, nullptr, nullptr, &interval) > 0;
}

bool SendAll(SOCKET connection, const std::string& bytes) {
    std::size_t sent = 0;
    // One send may take only part of what is offered, so the loop goes on from the first unsent
    // byte. An empty string succeeds without a call.
    while (sent < bytes.size()) {
        const int count = send(connection, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string PathOf(const std::string& target) {
    // "/signal?v=17" gives "/signal". Without a "?" find returns npos and the whole target is
    // kept.
    return target.substr(0, target.find('?'));
}

// Reads "GET /x HTTP/1.1" and the header lines that follow it.
void ParseHead(const std::string& head, TSeenRequest& seen) {
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    seen.Method = requestLine.substr(0, firstSpace);
    // With fewer than two spaces the target and version stay empty, and the request is then looked
    // up under the empty path.
    if (firstSpace != std::string::npos && lastSpace > firstSpace) {
        seen.Target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
        seen.Version = requestLine.substr(lastSpace + 1);
    }
    // lineEnd stands on the CRLF that closed the previous line. On the CRLF that ends the head,
    // lineEnd + 2 equals the size and the loop stops.
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // Finds nothing when the value is blank. That case is given an empty string below, since
        // substr(npos) would throw.
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        seen.Headers.emplace_back(line.substr(0, colon),
                                  value == std::string::npos ? std::string() : line.substr(value));
    }
}

// The extra headers sit just before the blank line that ends the head, which is why each must
// bring its own CRLF. With none, the head ends in "Connection: close" and two CRLFs.
std::string ResponseHead(const TScriptedAnswer& answer) {
    const std::size_t length = answer.AnnouncedLength == SIZE_MAX ? answer.Body.size() : answer.AnnouncedLength;
    return "HTTP/1.1 " + std::to_string(answer.Status) + (answer.Status == 200 ? " OK" : " Scripted") +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n" +
           answer.ExtraHeaders + "\r\n";
}

} // namespace

TSocketTestServer::TSocketTestServer() {
    EnsureWinsock();
    TOwnedSocket bound = BoundSocket(port_);
    if (port_ <= 0 || listen(bound.Get(), SOMAXCONN) != 0) {
        throw std::runtime_error("test server could not listen on a port");
    }
    // Until here the local owner closes the socket if the constructor throws, as the destructor
    // does not run for a half-built object. Listening starts before the thread does, so a client
    // can connect at once and wait in the backlog.
    listener_ = bound.Release();
    thread_ = std::thread([this] { Serve(); });
}

TSocketTestServer::~TSocketTestServer() {
    {
        // The flag is set under the mutex so that a waiter cannot test it, miss the notification
        // and then sleep out its full time.
        const std::lock_guard lock(mutex_);
        released_ = true;
    }
    release_.notify_all();
    // The thread uses the listener and the other members until it ends, so it is joined before the
    // socket is closed and the members go.
    thread_.join();
    closesocket(listener_);
}

void TSocketTestServer::Answer(const std::string& path, TScriptedAnswer answer) {
    const std::lock_guard lock(mutex_);
    // Replaces an earlier answer for the same path, also while the server runs.
    answers_[path] = std::move(answer);
}

std::u16string TSocketTestServer::EncodedPrefix() const {
    return Encode64(u"http://" + LocalAuthority(port_));
}

TEncodedAddress TSocketTestServer::Address(const std::u16string& path, const std::u16string& query) const {
    return {Encode64(u"http://"), Encode64(LocalAuthority(port_)), Encode64(path), Encode64(query)};
}

TSeenRequest TSocketTestServer::LastRequest() {
    const std::lock_guard lock(mutex_);
    return last_;
}

int TSocketTestServer::RequestsTo(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // Indexing adds a zero count for a path that was never requested.
    return counts_[path];
}

// Connections are served one after another on this thread. While one is stalled or trickling,
// later ones wait in the backlog.
void TSocketTestServer::Serve() {
    while (!WaitUntilReleased(std::chrono::milliseconds(0))) {
        if (!Readable(listener_)) {
            continue;
        }
        // The owner closes the connection at the end of each pass, whichever way the handling
        // returned.
        const TOwnedSocket connection(accept(listener_, nullptr, nullptr));
        if (connection.Get() != INVALID_SOCKET) {
            HandleConnection(connection.Get());
        }
    }
}

void TSocketTestServer::HandleConnection(SOCKET connection) {
    TSeenRequest seen;
    if (!ReadRequest(connection, seen)) {
        return;
    }
    const std::string path = PathOf(seen.Target);
    // Recorded before anything is sent, so a client that has its reply finds its own request in
    // LastRequest and RequestsTo.
    Record(seen, path);
    SendAnswer(connection, AnswerFor(path));
}

bool TSocketTestServer::ReadRequest(SOCKET connection, TSeenRequest& seen) {
    std::string head;
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    // The blank line may be split between two reads, so the whole head gathered so far is searched
    // each time.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (WaitUntilReleased(std::chrono::milliseconds(0)) || std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        if (!Readable(connection)) {
            continue;
        }
        char bytes[4096];
        const int count = recv(connection, bytes, sizeof bytes, 0);
        if (count <= 0) {
            return false;
        }
        head.append(bytes, static_cast<std::size_t>(count));
    }
    // The + 2 keeps the CRLF of the last header line and drops the blank line, which is the form
    // ParseHead's loop expects.
    ParseHead(head.substr(0, head.find("\r\n\r\n") + 2), seen);
    return true;
}

void TSocketTestServer::SendAnswer(SOCKET connection, const TScriptedAnswer& answer) {
    if (answer.Status == 0) {
        WaitUntilReleased(kLongestWait);
        return;
    }
    if (!SendAll(connection, ResponseHead(answer))) {
        return;
    }
    if (answer.BytePause.count() == 0) {
        if (!SendAll(connection, answer.Body)) {
            return;
        }
    } else {
        for (const char character : answer.Body) {
            // The pause waits on the release signal and not in a plain sleep, so tearing the
            // server down cuts a long trickle short.
            if (WaitUntilReleased(answer.BytePause) || !SendAll(connection, std::string(1, character))) {
                return;
            }
        }
    }
    if (answer.End == TAnswerEnd::Stall) {
        WaitUntilReleased(kLongestWait);
    } else {
        // Ends the sending side after the queued bytes, so the client reads them all and then sees
        // the end of the stream, even if more was announced.
        shutdown(connection, SD_SEND);
    }
}

void TSocketTestServer::Record(const TSeenRequest& seen, const std::string& path) {
    const std::lock_guard lock(mutex_);
    last_ = seen;
    ++counts_[path];
}

TScriptedAnswer TSocketTestServer::AnswerFor(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto found = answers_.find(path);
    if (found == answers_.end()) {
        TScriptedAnswer missing;
        missing.Status = 404;
        missing.Body = "no such path";
        return missing;
    }
    // A copy, so the sending can go on without the lock while a test replaces the entry.
    return found->second;
}

bool TSocketTestServer::WaitUntilReleased(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // A zero wait just reads the flag. A longer one gives up the mutex while it sleeps, so tests
    // can still call Answer or LastRequest during a stall.
    return release_.wait_for(lock, wait, [this] { return released_; });
}

std::u16string LocalAuthority(int port) {
    const std::string digits = std::to_string(port);
    // Digits are ASCII, so widening them one by one gives valid UTF-16.
    return u"127.0.0.1:" + std::u16string(digits.begin(), digits.end());
}

int RefusingPort() {
    EnsureWinsock();
    int port = -1;
    // Bound but never listening, then closed: the system gave the port to no one else meanwhile.
    BoundSocket(port);
    return port;
}
