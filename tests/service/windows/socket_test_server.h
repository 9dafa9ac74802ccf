// A small HTTP server on a free port of 127.0.0.1, on Winsock, standing in for the signal service in the Windows
// test programs (Debian's cpp-httplib is a Linux library). It answers one request per connection, in turn.
#pragma once

#include "service/stored_address.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <winsock2.h>

// What the server saw of one request.
struct TSeenRequest {
    std::string Method;
    std::string Target;
    std::string Version;
    std::vector<std::pair<std::string, std::string>> Headers; // in the order they came
};

// What the server does once the body has been sent.
enum class TAnswerEnd {
    Close, // closes the connection
    Stall, // holds the connection open, sending nothing, until the server goes
};

// How the server answers one path. A status of 0 sends nothing at all and holds the connection open.
struct TScriptedAnswer {
    int Status = 200;
    std::string Body;
    std::string ExtraHeaders;               // further header lines, each ending in CRLF
    std::size_t AnnouncedLength = SIZE_MAX; // the Content-Length; SIZE_MAX announces the body's own size
    std::chrono::milliseconds BytePause{0}; // a pause before each byte of the body, to trickle it
    TAnswerEnd End = TAnswerEnd::Close;
};

// Runs the server on its own thread from construction until the object goes.
class TSocketTestServer {
public:
    TSocketTestServer();
    ~TSocketTestServer();
    TSocketTestServer(const TSocketTestServer&) = delete;
    TSocketTestServer& operator=(const TSocketTestServer&) = delete;

    // Answers requests whose path (the target up to "?") is `path`; any other path gets a 404.
    void Answer(const std::string& path, TScriptedAnswer answer);

    int Port() const { return port_; }

    // The address prefix in Codes64 form: "http://127.0.0.1:<port>".
    std::u16string EncodedPrefix() const;

    // This server's address in stored form, with the given path and query.
    TEncodedAddress Address(const std::u16string& path, const std::u16string& query) const;

    TSeenRequest LastRequest();
    int RequestsTo(const std::string& path);

private:
    void Serve();
    void HandleConnection(SOCKET connection);
    bool ReadRequest(SOCKET connection, TSeenRequest& seen);
    void SendAnswer(SOCKET connection, const TScriptedAnswer& answer);
    void Record(const TSeenRequest& seen, const std::string& path);
    TScriptedAnswer AnswerFor(const std::string& path);
    // Waits until the server is being torn down or `wait` has passed; true in the first case.
    bool WaitUntilReleased(std::chrono::milliseconds wait);

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::map<std::string, TScriptedAnswer> answers_;
    TSeenRequest last_;
    std::map<std::string, int> counts_;
    std::thread thread_;
};

// "127.0.0.1:<port>", as an address names the host and port.
std::u16string LocalAuthority(int port);

// A port of 127.0.0.1 that nothing listens on, so connections to it are refused.
int RefusingPort();
