// varnolite-demo-service: answers Varnolite's signal queries on this computer, for demos and tests.
#include "demo_options.h"
#include "demo_server.h"
#include "service_endpoint.h"
#include "stop_signal_watcher.h"

#include <iostream>

int main(int argc, char** argv) {
    const DemoOptionsParse parse = ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parse.helpRequested) {
        std::cout << DemoOptionsUsage();
        return 0;
    }
    if (!parse.options) {
        std::cerr << "varnolite-demo-service: " << parse.error << "\n" << DemoOptionsUsage();
        return 2;
    }
    ServiceEndpoint endpoint = ServiceEndpoint::Stored();
    endpoint.port = parse.options->port.value_or(endpoint.port);

    DemoServer server(*parse.options, std::move(endpoint), std::cout);
    std::string error;
    if (!server.Bind(error)) {
        std::cerr << "varnolite-demo-service: " << error << std::endl;
        return 1;
    }
    const StopSignalWatcher watcher([&server] { server.Stop(); });
    std::cout << "varnolite-demo-service: listening on http://127.0.0.1:" << server.Port() << server.Path()
              << " (Ctrl+C stops)" << std::endl;
    server.Run();
    std::cout << "varnolite-demo-service: stopped" << std::endl;
    return 0;
}
