// A demo service running in the test's own process on a free port, with a client to query it.
#pragma once

#include "tests/demo-service/log_capture.h"
#include "tools/demo-service/background_demo_server.h"
#include "tools/demo-service/demo_options.h"

#include <httplib.h>
#include <string>
#include <string_view>

// Starts the demo service on a free port of 127.0.0.1 and stops it when destroyed.
class TRunningDemoServer {
public:
    explicit TRunningDemoServer(const TDemoOptions& options = {});

    // Sends a signal query with `password` (8-bit code-page text) and returns the body, descrambled as the
    // client does; empty when the request failed.
    std::string Query(std::string_view password);

    // A plain GET of `target`.
    httplib::Result Get(const std::string& target);

    // Stops the service and returns everything it logged.
    std::string StopAndTakeLog();

    // What the service has logged so far, to wait on while it runs.
    TLogCapture& Log() { return log_; }

    const std::string& Path() const { return server_.Path(); }

private:
    TLogCapture log_;
    TBackgroundDemoServer server_;
    httplib::Client client_;
};
