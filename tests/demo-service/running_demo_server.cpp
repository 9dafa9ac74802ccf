// A demo service running in the test's own process on a free port.
#include "tests/demo-service/running_demo_server.h"

#include "service/text_codecs.h"
#include "tests/demo-service/client_query.h"
#include "tools/demo-service/service_endpoint.h"

TRunningDemoServer::TRunningDemoServer(const TDemoOptions& options)
    : server_(options, log_.Stream()), client_("127.0.0.1", server_.Port()) {
    // Targets go out as the client writes them; the library would otherwise escape "+" once more.
    client_.set_url_encode(false);
}

std::string TRunningDemoServer::Query(std::string_view password) {
    const auto result = Get(ClientQueryTarget(server_.Path(), TServiceEndpoint::Stored().Query, password));
    return result ? str_crypt_ansi(result->body) : std::string{};
}

httplib::Result TRunningDemoServer::Get(const std::string& target) {
    return client_.Get(target);
}

std::string TRunningDemoServer::StopAndTakeLog() {
    server_.Stop();
    return log_.Text();
}
