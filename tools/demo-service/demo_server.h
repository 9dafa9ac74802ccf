// The demo signal service: an HTTP server on 127.0.0.1 that answers signal queries at one path.
#pragma once

#include "tools/demo-service/demo_options.h"
#include "tools/demo-service/demo_responder.h"
#include "tools/demo-service/request_log.h"
#include "tools/demo-service/service_endpoint.h"

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <ostream>
#include <string>

// Serves one endpoint until stopped. Usable from tests and benchmarks: Bind, then Run on a thread of its own,
// then Stop from anywhere.
class TDemoServer {
public:
    // `endpoint.port` 0 binds any free port. Request lines go to `log`.
    TDemoServer(const TDemoOptions& options, TServiceEndpoint endpoint, std::ostream& log);
    TDemoServer(const TDemoServer&) = delete;
    TDemoServer& operator=(const TDemoServer&) = delete;

    // Takes the port; false with a reason when it cannot (most often because it is taken).
    bool Bind(std::string& error);

    // The port taken by Bind.
    int Port() const { return endpoint_.Port; }

    // The path signal queries go to.
    const std::string& Path() const { return endpoint_.Path; }

    // Answers requests until Stop is called; returns at once when Stop came first.
    void Run();

    // Ends Run and cuts every pending delay or stall short. Callable from any thread but a request handler.
    void Stop();

private:
    void AnswerSignalQuery(const httplib::Request& request, httplib::Response& response);
    void SendStalled(std::string body, httplib::Response& response);
    bool WaitUnlessStopped(std::chrono::milliseconds duration);

    TServiceEndpoint endpoint_;
    TDemoResponder responder_;
    TRequestLog log_;
    std::chrono::milliseconds delay_;
    std::chrono::milliseconds stall_;
    httplib::Server server_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool running_ = false;
};
