// One HTTP GET with libcurl's easy interface, shaped like the request the signal service has always received.
#include "service/http_fetch.h"

#include "service/curl_handles.h"

#include <chrono>
#include <exception>

namespace {

using TClock = std::chrono::steady_clock;

constexpr long kConnectTimeoutMs = 5000;
// A send or receive that delivers nothing for this long ends the transfer, like the platform client's
// send and receive time-outs (libcurl's low-speed limit alone would let a stall run for up to 7 seconds).
constexpr auto kStallTimeout = std::chrono::milliseconds(5000);
constexpr long kReadChunkBytes = 1025;

// The state of one transfer that libcurl's callbacks share: the body so far and when bytes last moved.
class TTransfer {
public:
    void MarkActivity() { lastActivity_ = TClock::now(); }

    void MarkConnected() {
        connected_ = true;
        MarkActivity();
    }

    bool Stalled() const { return connected_ && TClock::now() - lastActivity_ >= kStallTimeout; }

    // Appends bytes to the body; false when that raised, which is kept to be raised again after the transfer.
    bool Append(const char* bytes, size_t count) noexcept {
        try {
            body_.append(bytes, count);
            MarkActivity();
            return true;
        } catch (...) {
            failure_ = std::current_exception();
            return false;
        }
    }

    std::string TakeBody() {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return std::move(body_);
    }

private:
    std::string body_;
    std::exception_ptr failure_;
    bool connected_ = false;
    TClock::time_point lastActivity_ = TClock::now();
};

TTransfer& TransferOf(void* userData) {
    return *static_cast<TTransfer*>(userData);
}

size_t OnBodyBytes(char* bytes, size_t size, size_t count, void* userData) {
    return TransferOf(userData).Append(bytes, size * count) ? size * count : 0;
}

size_t OnHeaderBytes(char*, size_t size, size_t count, void* userData) {
    TransferOf(userData).MarkActivity();
    return size * count;
}

// Runs once the connection stands, before the request goes out: the stall clock starts there, the connect
// time-out covers what comes before.
int OnConnected(void* userData, char*, char*, int, int) {
    TransferOf(userData).MarkConnected();
    return CURL_PREREQFUNC_OK;
}

int OnProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return TransferOf(userData).Stalled() ? 1 : 0;
}

TCurlHeaderList RequestHeaders(bool KeepAlive) {
    TCurlHeaderList headers;
    AppendCurlHeader(headers, "Pragma: no-cache");
    // An empty value removes the header libcurl would add by itself.
    AppendCurlHeader(headers, "Accept:");
    AppendCurlHeader(headers, KeepAlive ? "Connection: Keep-Alive" : "Connection: close");
    return headers;
}

void SetRequestOptions(CURL* handle, const std::string& url, const curl_slist* headers) {
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "TC");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    // Redirections are not followed and no cookie engine is switched on: both are libcurl's defaults, set
    // here so the request does not depend on them.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReadChunkBytes);
    // libcurl must not use signals (alarms for name look-ups, SIGPIPE): the program owns its signal handling.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

void SetTransferCallbacks(CURL* handle, TTransfer& transfer) {
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBodyBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeaderBytes);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &OnConnected);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

} // namespace

std::string FetchBody(const std::string& url, bool KeepAlive) {
    const TCurlEasyHandle handle = NewCurlEasyHandle();
    if (!handle) {
        return {};
    }
    const TCurlHeaderList headers = RequestHeaders(KeepAlive);
    TTransfer transfer;
    SetRequestOptions(handle.get(), url, headers.get());
    SetTransferCallbacks(handle.get(), transfer);
    // Whatever the outcome, the body collected so far is the answer: a failure before any byte leaves it empty.
    curl_easy_perform(handle.get());
    return transfer.TakeBody();
}
