// The demo service running on a thread of its own inside another program.
#include "tools/demo-service/background_demo_server.h"

#include "tools/demo-service/service_endpoint.h"

#include <stdexcept>

namespace {

// The port comes from the endpoint alone, and 0 lets Bind pick a free one, so several servers can
// run side by side.
TServiceEndpoint StoredPathOnAnyPort() {
    TServiceEndpoint endpoint = TServiceEndpoint::Stored();
    endpoint.Port = 0;
    return endpoint;
}

} // namespace

TBackgroundDemoServer::TBackgroundDemoServer(const TDemoOptions& options, std::ostream& log)
    : server_(options, StoredPathOnAnyPort(), log) {
    std::string error;
    if (!server_.Bind(error)) {
        throw std::runtime_error(error);
    }
    // Bind has already succeeded here, so Port gives the real port as soon as the constructor
    // returns.
    thread_ = std::thread([this] { server_.Run(); });
}

TBackgroundDemoServer::~TBackgroundDemoServer() {
    Stop();
}

void TBackgroundDemoServer::Stop() {
    server_.Stop();
    // After the first join the thread is no longer joinable, so the destructor can call Stop
    // again.
    if (thread_.joinable()) {
        thread_.join();
    }
}
