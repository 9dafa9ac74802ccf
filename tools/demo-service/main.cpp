// varnolite-demo-service: answers Varnolite's signal queries on this computer, for demos and tests.
#include "tools/demo-service/demo_options.h"
#include "tools/demo-service/demo_server.h"
#include "tools/demo-service/service_endpoint.h"
#include "tools/demo-service/stop_signal_watcher.h"

#include <iostream>

// Exit codes: 0 after the usage text or a normal stop, 1 when the port cannot be taken, 2 for a
// bad command line.
int main(int argc, char** argv) {
    const TDemoOptionsParse parse = ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parse.HelpRequested) {
        std::cout << DemoOptionsUsage();
        return 0;
    }
    if (!parse.Options) {
        std::cerr << "varnolite-demo-service: " << parse.Error << "\n" << DemoOptionsUsage();
        return 2;
    }
    TServiceEndpoint endpoint = TServiceEndpoint::Stored();
    // A --port of 0 replaces the stored port too; Bind then picks one, so the message below asks
    // the server for the port.
    endpoint.Port = parse.Options->Port.value_or(endpoint.Port);

    TDemoServer server(*parse.Options, std::move(endpoint), std::cout);
    std::string error;
    if (!server.Bind(error)) {
        std::cerr << "varnolite-demo-service: " << error << std::endl;
        return 1;
    }
    // Declared after the server, so it is destroyed first and its callback never outlives what it
    // refers to. A stop arriving before Run makes Run return at once.
    const TStopSignalWatcher watcher([&server] { server.Stop(); });
    std::cout << "varnolite-demo-service: listening on http://127.0.0.1:" << server.Port() << server.Path()
              << " (Ctrl+C stops)" << std::endl;
    server.Run();
    std::cout << "varnolite-demo-service: stopped" << std::endl;
    return 0;
}
