// A demo service running in the test's own process on a free port, with a client to query it.
#pragma once

#include "background_demo_server.h"
#include "demo_options.h"
#include "log_capture.h"

#include <httplib.h>
#include <string>
#include <string_view>

// Starts the demo service on a free port of 127.0.0.1 and stops it when destroyed.
class RunningDemoServer {
public:
    explicit RunningDemoServer(const DemoOptions& options = {});

    // Sends a signal query with `password` (8-bit code-page text) and returns the body, descrambled as the
    // client does; empty when the request failed.
    std::string Query(std::string_view password);

    // A plain GET of `target`.
    httplib::Result Get(const std::string& target);

    // Stops the service and returns everything it logged.
    std::string StopAndTakeLog();

    // What the service has logged so far, to wait on while it runs.
    LogCapture& Log() { return log_; }

    const std::string& Path() const { return server_.Path(); }

private:
    LogCapture log_;
    BackgroundDemoServer server_;
    httplib::Client client_;
};
