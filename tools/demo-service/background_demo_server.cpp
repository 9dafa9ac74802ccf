// The demo service running on a thread of its own inside another program.
#include "background_demo_server.h"

#include "service_endpoint.h"

#include <stdexcept>

namespace {

ServiceEndpoint StoredPathOnAnyPort() {
    ServiceEndpoint endpoint = ServiceEndpoint::Stored();
    endpoint.port = 0;
    return endpoint;
}

} // namespace

BackgroundDemoServer::BackgroundDemoServer(const DemoOptions& options, std::ostream& log)
    : server_(options, StoredPathOnAnyPort(), log) {
    std::string error;
    if (!server_.Bind(error)) {
        throw std::runtime_error(error);
    }
    thread_ = std::thread([this] { server_.Run(); });
}

BackgroundDemoServer::~BackgroundDemoServer() {
    Stop();
}

void BackgroundDemoServer::Stop() {
    server_.Stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}
