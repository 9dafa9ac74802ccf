// The demo service running on a thread of its own inside another program, such as a test or a benchmark.
#pragma once

#include "tools/demo-service/demo_options.h"
#include "tools/demo-service/demo_server.h"

#include <ostream>
#include <thread>

// Serves at the stored path on a free port of 127.0.0.1 from construction until Stop or destruction.
class TBackgroundDemoServer {
public:
    // Takes a free port and starts serving; throws std::runtime_error when no port can be taken.
    TBackgroundDemoServer(const TDemoOptions& options, std::ostream& log);
    ~TBackgroundDemoServer();
    TBackgroundDemoServer(const TBackgroundDemoServer&) = delete;
    TBackgroundDemoServer& operator=(const TBackgroundDemoServer&) = delete;

    int Port() const { return server_.Port(); }
    const std::string& Path() const { return server_.Path(); }

    // Stops serving and waits until the serving thread has ended; later calls do nothing.
    void Stop();

private:
    TDemoServer server_;
    std::thread thread_;
};
