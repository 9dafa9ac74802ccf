// A cpp-httplib server on a free port of 127.0.0.1 in the test process, standing in for the signal service.
#include "tests/service/test_http_server.h"

#include "service/text_codecs.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Long enough for any test; a handler never waits past it even if a test forgets to end.
constexpr auto kLongestWait = std::chrono::seconds(30);

} // namespace

TTestHttpServer::TTestHttpServer() : port_(server_.bind_to_any_port("127.0.0.1")) {
    if (port_ <= 0) {
        throw std::runtime_error("test server could not bind a port");
    }
}

TTestHttpServer::~TTestHttpServer() {
    {
        const std::lock_guard lock(mutex_);
        released_ = true;
    }
    release_.notify_all();
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

void TTestHttpServer::Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the server runs, so the destructor must not come before that.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::u16string TTestHttpServer::EncodedPrefix() const {
    return Encode64(u"http://" + LocalAuthority(port_));
}

TEncodedAddress TTestHttpServer::Address(const std::u16string& path, const std::u16string& query) const {
    return {Encode64(u"http://"), Encode64(LocalAuthority(port_)), Encode64(path), Encode64(query)};
}

void TTestHttpServer::WaitUntilReleased() {
    std::unique_lock lock(mutex_);
    release_.wait_for(lock, kLongestWait, [this] { return released_; });
}

void TTestHttpServer::Record(const httplib::Request& request) {
    const std::lock_guard lock(mutex_);
    last_ = {request.method, request.target, request.path, request.version, request.headers};
    ++counts_[request.path];
}

TSeenRequest TTestHttpServer::LastRequest() {
    const std::lock_guard lock(mutex_);
    return last_;
}

int TTestHttpServer::RequestsTo(const std::string& path) {
    const std::lock_guard lock(mutex_);
    return counts_[path];
}

std::u16string LocalAuthority(int port) {
    const std::string digits = std::to_string(port);
    return u"127.0.0.1:" + std::u16string(digits.begin(), digits.end());
}

int RefusingPort() {
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    // Bound but never listening, then closed: the system gave the port to no one else meanwhile.
    if (bind(socketFd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(socketFd);
    return port;
}
