// A small HTTP server on a free port of 127.0.0.1 in the test process, standing in for the signal service: it plays
// a script of bytes and pauses for each path, so that it can answer as a real server does and misbehave in every way
// a fetch must survive (interim answers without end, header lines that trickle in, a body that stalls or never
// ends). Plain sockets (tests/service/loopback_socket.h), so the same server stands behind the fetch of every
// platform. It takes one connection at a time and answers one request on it.
#pragma once

#include "service/stored_address.h"
#include "tests/service/loopback_socket.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What the server does once the script has been played.
enum class TAnswerEnd {
    Close, // ends the connection
    Hold,  // holds the connection open without a word until the server goes
    Reset, // resets the connection
};

// What the server sends once a request's head has arrived: Head at once, then Repeat after every pause of Every,
// Times times (0: until the peer goes or the server ends), then End.
struct TScriptedAnswer {
    std::string Head;
    std::string Repeat;
    std::chrono::milliseconds Every{0};
    int Times = 1;
    TAnswerEnd End = TAnswerEnd::Close;
};

// The head of an HTTP/1.1 answer: the status line ("200 OK"), a text Content-Type, `headers` (lines that end in
// CRLF) and the blank line.
std::string AnswerHead(const std::string& status, const std::string& headers = "");

// A whole answer as a plain HTTP server gives it: the head announcing `body`'s length and the end of the
// connection, then the body, then the end.
TScriptedAnswer WholeAnswer(int status, const std::string& body, const std::string& headers = "");

// What the server saw of one request.
struct TSeenRequest {
    std::string Method;
    std::string Target;
    std::string Path; // the target up to "?"
    std::string Version;
    std::vector<std::pair<std::string, std::string>> Headers; // in the order they came
};

// Serves on its own thread from construction until the object goes.
class TScriptedServer {
public:
    TScriptedServer();
    ~TScriptedServer();
    TScriptedServer(const TScriptedServer&) = delete;
    TScriptedServer& operator=(const TScriptedServer&) = delete;

    // Answers requests for `path` with `answer` from now on; any other path gets a 404.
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
    void HandleConnection(const TLoopbackSocket& connection);
    bool ReadRequestHead(const TLoopbackSocket& connection, std::string& head);
    void Play(const TLoopbackSocket& connection, const TScriptedAnswer& answer);
    bool SendAll(const TLoopbackSocket& connection, const std::string& bytes);
    void Record(const TSeenRequest& seen);
    TScriptedAnswer AnswerFor(const std::string& path);
    // Waits until the server is being torn down or `wait` has passed; true in the first case.
    bool WaitUntilEnding(std::chrono::milliseconds wait);

    TLoopbackSocket listener_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;
    std::map<std::string, TScriptedAnswer> answers_;
    TSeenRequest last_;
    std::map<std::string, int> counts_;
    std::thread thread_;
};

// "127.0.0.1:<port>", as an address names the host and port.
std::u16string LocalAuthority(int port);

// The stored form of http://127.0.0.1:<port>/signal?v=17, the address the service queries of the tests go to.
TEncodedAddress LocalSignalAddress(int port);
