// A demo service running in the test's own process on a free port.
#include "running_demo_server.h"

#include "client_query.h"
#include "service/text_codecs.h"
#include "service_endpoint.h"

RunningDemoServer::RunningDemoServer(const DemoOptions& options)
    : server_(options, log_.Stream()), client_("127.0.0.1", server_.Port()) {
    // Targets go out as the client writes them; the library would otherwise escape "+" once more.
    client_.set_url_encode(false);
}

std::string RunningDemoServer::Query(std::string_view password) {
    const auto result = Get(ClientQueryTarget(server_.Path(), ServiceEndpoint::Stored().query, password));
    return result ? str_crypt_ansi(result->body) : std::string{};
}

httplib::Result RunningDemoServer::Get(const std::string& target) {
    return client_.Get(target);
}

std::string RunningDemoServer::StopAndTakeLog() {
    server_.Stop();
    return log_.Text();
}
