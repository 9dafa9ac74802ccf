// A listening socket that never accepts, its queue filled by one connection of its own.
#include "tests/service/full_backlog_listener.h"

#include "service/text_codecs.h"
#include "tests/service/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

TFullBacklogListener::TFullBacklogListener() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    filler_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // With a backlog of 0 the queue holds one connection that has stood; Linux drops the opening packet of every
    // later one while the queue stays full, and the listener never takes that one out.
    const bool ready =
        listener_ >= 0 && filler_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        listen(listener_, 0) == 0 && getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        connect(filler_, reinterpret_cast<sockaddr*>(&address), length) == 0;
    if (!ready) {
        CloseAll();
        throw std::runtime_error("could not make a listener with a full queue");
    }
    port_ = ntohs(address.sin_port);
}

TFullBacklogListener::~TFullBacklogListener() {
    CloseAll();
}

void TFullBacklogListener::CloseAll() {
    if (filler_ >= 0) {
        close(filler_);
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

TEncodedAddress TFullBacklogListener::Address(const std::u16string& path, const std::u16string& query) const {
    return {Encode64(u"http://"), Encode64(LocalAuthority(port_)), Encode64(path), Encode64(query)};
}
