// The tests' stand-in of the signal service: scripted answers per path over plain sockets, and a record of what it
// saw.
#include "tests/service/scripted_server.h"

#include "service/text_codecs.h"

#include <gtest/gtest.h>

namespace {

// Long enough for any test; a held connection is never kept past it even if a test forgets to end.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::seconds(60);
// How long the server waits on a socket at most before it looks again whether it must end.
constexpr std::chrono::milliseconds kPollInterval{20};

// The stand-ins of the service are local: a proxy named in the environment must not carry the requests elsewhere.
class TLocalRequestsBypassProxies : public testing::Environment {
public:
    void SetUp() override { KeepLoopbackOffProxies(); }
};

// Registered while globals are initialized, so that SetUp runs before the first test. GoogleTest
// owns the object and deletes it.
const testing::Environment* const kBypassProxies = testing::AddGlobalTestEnvironment(new TLocalRequestsBypassProxies);

// Reads "GET /x HTTP/1.1" and the header lines that follow it.
TSeenRequest ParsedHead(const std::string& head) {
    TSeenRequest seen;
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    seen.Method = requestLine.substr(0, firstSpace);
    // With fewer than two spaces in the request line, Target and Version stay empty.
    if (firstSpace != std::string::npos && lastSpace > firstSpace) {
        seen.Target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
        seen.Version = requestLine.substr(lastSpace + 1);
    }
    // "/signal?v=17" gives the path "/signal"; without a "?" the whole target is the path.
    seen.Path = seen.Target.substr(0, seen.Target.find('?'));
    // `head` ends with the line break of its last header line, so the loop stops once nothing
    // follows the break just found.
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        seen.Headers.emplace_back(line.substr(0, colon),
                                  value == std::string::npos ? std::string() : line.substr(value));
    }
    return seen;
}

} // namespace

// The last line break here is the blank line that ends the head, so each line in `headers` must
// bring its own "\r\n".
std::string AnswerHead(const std::string& status, const std::string& headers) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n" + headers + "\r\n";
}

// Content-Length is counted from `body`, so the client knows where the answer ends. `headers` come
// last and must each end in a line break, as in AnswerHead.
TScriptedAnswer WholeAnswer(int status, const std::string& body, const std::string& headers) {
    const std::string statusLine = std::to_string(status) + (status == 200 ? " OK" : " Scripted");
    return {AnswerHead(statusLine,
                       "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers),
            body};
}

// The thread starts in the body, when every member that Serve uses has been constructed.
TScriptedServer::TScriptedServer() : listener_(TLoopbackSocket::Listening(16)), port_(listener_.Port()) {
    thread_ = std::thread([this] { Serve(); });
}

// The flag is set under the mutex, so a wait cannot miss it between checking the flag and going to
// sleep. The lock is released before the join, because the server thread needs it to see the flag,
// and the join comes before the members it uses are destroyed.
TScriptedServer::~TScriptedServer() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ending_.notify_all();
    thread_.join();
}

// May be called while the server runs; a second answer for the same path replaces the first, and
// one already being played is not touched.
void TScriptedServer::Answer(const std::string& path, TScriptedAnswer answer) {
    const std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::u16string TScriptedServer::EncodedPrefix() const {
    // Scheme and authority are encoded together as one text, whereas Address encodes each part by
    // itself.
    return Encode64(u"http://" + LocalAuthority(port_));
}

TEncodedAddress TScriptedServer::Address(const std::u16string& path, const std::u16string& query) const {
    return {Encode64(u"http://"), Encode64(LocalAuthority(port_)), Encode64(path), Encode64(query)};
}

TSeenRequest TScriptedServer::LastRequest() {
    const std::lock_guard lock(mutex_);
    return last_;
}

int TScriptedServer::RequestsTo(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // A path never asked for gets an entry with the count 0.
    return counts_[path];
}

// Connections are served one at a time on this thread, so while one answer is held or repeated,
// later clients wait in the listener's queue.
void TScriptedServer::Serve() {
    while (!WaitUntilEnding(std::chrono::milliseconds(0))) {
        if (!listener_.WaitReadable(kPollInterval)) {
            continue;
        }
        // The connection closes at the end of each round, which is what completes the end or the
        // reset that Play prepared.
        const TLoopbackSocket connection = listener_.Accept();
        if (connection.IsOpen()) {
            HandleConnection(connection);
        }
    }
}

void TScriptedServer::HandleConnection(const TLoopbackSocket& connection) {
    std::string head;
    if (!ReadRequestHead(connection, head)) {
        return;
    }
    const TSeenRequest seen = ParsedHead(head);
    // Recorded before the answer is played, so a client that has its answer already finds its
    // request in LastRequest and RequestsTo.
    Record(seen);
    Play(connection, AnswerFor(seen.Path));
}

// The head may arrive in several pieces, so they are gathered until the blank line shows up. False
// means that the server is ending, kLongestWait has passed, or the client closed or failed first.
bool TScriptedServer::ReadRequestHead(const TLoopbackSocket& connection, std::string& head) {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (WaitUntilEnding(std::chrono::milliseconds(0)) || std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        if (!connection.WaitReadable(kPollInterval)) {
            continue;
        }
        char bytes[4096];
        const long count = connection.Receive(bytes, sizeof bytes);
        if (count <= 0) {
            return false;
        }
        head.append(bytes, static_cast<std::size_t>(count));
    }
    // Keeps the line break of the last header line and drops the blank line and anything after it:
    // in "GET /x HTTP/1.1\r\n\r\n" the match is at 15, so 17 bytes stay.
    head.resize(head.find("\r\n\r\n") + 2);
    return true;
}

void TScriptedServer::Play(const TLoopbackSocket& connection, const TScriptedAnswer& answer) {
    if (!SendAll(connection, answer.Head)) {
        return;
    }
    if (!answer.Repeat.empty()) {
        // Times 0 repeats until the server ends or the client goes. An empty Repeat is left out
        // above, as it would loop without sending anything.
        for (int sent = 0; answer.Times == 0 || sent < answer.Times; ++sent) {
            // The wait is also the pause before each repeat, the first included, and the server's
            // end cuts it short.
            if (WaitUntilEnding(answer.Every) || !SendAll(connection, answer.Repeat)) {
                return;
            }
        }
    }
    if (answer.End == TAnswerEnd::Hold) {
        // Keeps the connection open and silent until the server is destroyed, or for 60 seconds at
        // most.
        WaitUntilEnding(kLongestWait);
    } else if (answer.End == TAnswerEnd::Reset) {
        connection.ResetOnClose();
    } else {
        connection.EndSending();
    }
}

// A send may take only part of the bytes: if 4 of 10 are taken, the next one starts at the fifth.
// A count of 0 means that the buffer is full, so the loop waits briefly, adds nothing and tries
// again, looking each time whether the server must end.
bool TScriptedServer::SendAll(const TLoopbackSocket& connection, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (WaitUntilEnding(std::chrono::milliseconds(0))) {
            return false;
        }
        const long count = connection.Send(std::string_view(bytes).substr(done));
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            connection.WaitWritable(kPollInterval);
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

void TScriptedServer::Record(const TSeenRequest& seen) {
    const std::lock_guard lock(mutex_);
    last_ = seen;
    ++counts_[seen.Path];
}

// Returns a copy, so the mutex is free while the answer is played and a test can script another
// meanwhile. A path without a script gets a 404.
TScriptedAnswer TScriptedServer::AnswerFor(const std::string& path) {
    const std::lock_guard lock(mutex_);
    const auto found = answers_.find(path);
    if (found == answers_.end()) {
        return WholeAnswer(404, "no such path");
    }
    return found->second;
}

// True once the destructor has set the flag, false when `wait` runs out first. A wait of 0 just
// looks at the flag. The caller must not hold mutex_, which is locked here.
bool TScriptedServer::WaitUntilEnding(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return ending_.wait_for(lock, wait, [this] { return ended_; });
}

std::u16string LocalAuthority(int port) {
    const std::string digits = std::to_string(port);
    // Decimal digits are plain ASCII, so widening them one by one gives the right UTF-16 text.
    return u"127.0.0.1:" + std::u16string(digits.begin(), digits.end());
}

TEncodedAddress LocalSignalAddress(int port) {
    return {Encode64(u"http://"), Encode64(LocalAuthority(port)), Encode64(u"/signal"), Encode64(u"?v=17")};
}
