// A cpp-httplib server on a free port of 127.0.0.1 in the test process, standing in for the signal service.
#pragma once

#include "service/stored_address.h"

#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// What the server saw of one request.
struct TSeenRequest {
    std::string Method;
    std::string Target;
    std::string Path;
    std::string Version;
    httplib::Headers Headers;
};

// Runs the server on its own thread from Start() until the object goes.
class TTestHttpServer {
public:
    TTestHttpServer();
    ~TTestHttpServer();
    TTestHttpServer(const TTestHttpServer&) = delete;
    TTestHttpServer& operator=(const TTestHttpServer&) = delete;

    // Handlers are registered here before Start().
    httplib::Server& Routes() { return server_; }
    void Start();

    int Port() const { return port_; }

    // The address prefix in Codes64 form: "http://127.0.0.1:<port>".
    std::u16string EncodedPrefix() const;

    // This server's address in stored form, with the given path and query.
    TEncodedAddress Address(const std::u16string& path, const std::u16string& query) const;

    // Keeps the calling handler waiting until the server is being torn down.
    void WaitUntilReleased();

    void Record(const httplib::Request& request);
    TSeenRequest LastRequest();
    int RequestsTo(const std::string& path);

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    TSeenRequest last_;
    std::map<std::string, int> counts_;
};

// "127.0.0.1:<port>", as an address names the host and port.
std::u16string LocalAuthority(int port);

// A port of 127.0.0.1 that nothing listens on, so connections to it are refused.
int RefusingPort();
