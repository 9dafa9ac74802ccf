// The HTTP fetch of the signal service (service/http_fetch.h) with libcurl, shaped like the request the service has
// always received, and bounded in time and size.
#include "service/answer_head.h"
#include "service/content_length.h"
#include "service/curl/curl_handles.h"
#include "service/fetch_limits.h"
#include "service/fetch_report.h"
#include "service/http_fetch.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using TClock = TFetchClock;

// The loaded libcurl; called only where a handle exists, which it does only once the library is loaded.
const TCurlLibrary& Curl() {
    return *TCurlLibrary::Get();
}

// The state of one transfer that libcurl's callbacks and the waiting loop share: the body so far, and when bytes
// last moved.
class TTransfer {
public:
    explicit TTransfer(TClock::time_point start) : start_(start), lastActivity_(start) {}

    TClock::time_point Start() const { return start_; }

    void MarkActivity(TClock::time_point now) { lastActivity_ = now; }

    void MarkConnected() {
        connected_ = true;
        MarkActivity(TClock::now());
    }

    bool Connected() const { return connected_; }

    void MarkAnswerStarted() {
        answerStarted_ = true;
        MarkActivity(TClock::now());
    }

    bool AnswerStarted() const { return answerStarted_; }

    // Takes one line of an answer head (libcurl hands over the heads of interim answers too): at the blank line that
    // ends the head of the final answer, its Content-Length headers are read by the rule of every fetch. False when
    // the transfer must end there, before any byte of a body whose framing is not trusted.
    bool TakeHeadLine(std::string_view line) {
        MarkAnswerStarted();
        if (line.substr(0, 5) == "HTTP/") {
            head_.clear();
        }
        if (head_.size() + line.size() > kLongestAnswerHead) {
            lengthTrusted_ = false;
            return false;
        }
        head_.append(line);
        if (line != "\r\n") {
            return true;
        }
        if (const std::optional<TAnswerHead> head = ReadAnswerHead(head_); head && !IsInterimStatus(head->Status)) {
            lengthTrusted_ = ReadContentLength(std::vector<std::string_view>(head->ContentLengths.begin(),
                                                                             head->ContentLengths.end()))
                                 .Valid;
        }
        return lengthTrusted_;
    }

    // False when the final answer's Content-Length headers are not trusted: the fetch then counts as no answer.
    bool LengthTrusted() const { return lengthTrusted_; }

    // The bound the transfer has run past at `now`, if any: the deadline of the whole fetch or, once the connection
    // stands, the stall time-out. Before that, libcurl's connect time-out is the bound.
    std::optional<TFetchEnd> Overrun(TClock::time_point now) const {
        if (now >= start_ + kFetchDeadline) {
            return TFetchEnd::DeadlinePassed;
        }
        if (connected_ && now >= lastActivity_ + kStallTimeout) {
            return TFetchEnd::Stalled;
        }
        return std::nullopt;
    }

    // The moment the next bound falls due if no byte moves until then.
    TClock::time_point NextBound() const {
        const TClock::time_point deadline = start_ + kFetchDeadline;
        return connected_ ? std::min(deadline, lastActivity_ + kStallTimeout) : deadline;
    }

    // Takes body bytes in; false when they must stop the transfer: the body went beyond the size cap, or storing
    // it raised (memory exhausted). Either way the fetch then counts as no answer.
    bool AcceptBody(const char* bytes, std::size_t count) noexcept {
        bodyBytes_ += count;
        MarkActivity(TClock::now());
        if (bodyBytes_ > kBodySizeCap) {
            capReached_ = true;
            return false;
        }
        try {
            body_.append(bytes, count);
            return true;
        } catch (...) {
            outOfMemory_ = true;
            return false;
        }
    }

    std::size_t BodyBytes() const { return bodyBytes_; }
    bool CapReached() const { return capReached_; }
    bool OutOfMemory() const { return outOfMemory_; }

    // The body collected so far, or nothing when the fetch counts as no answer.
    std::string TakeBody() {
        if (capReached_ || outOfMemory_ || !lengthTrusted_) {
            return {};
        }
        return std::move(body_);
    }

private:
    TClock::time_point start_;
    TClock::time_point lastActivity_;
    std::string body_;
    std::size_t bodyBytes_ = 0;
    bool connected_ = false;
    bool answerStarted_ = false;
    bool lengthTrusted_ = true;
    std::string head_;
    bool capReached_ = false;
    bool outOfMemory_ = false;
};

TTransfer& TransferOf(void* userData) {
    return *static_cast<TTransfer*>(userData);
}

std::size_t OnBodyBytes(char* bytes, std::size_t size, std::size_t count, void* userData) {
    // A count other than the one given makes libcurl end the transfer with a write error.
    return TransferOf(userData).AcceptBody(bytes, size * count) ? size * count : 0;
}

std::size_t OnHeaderBytes(char* bytes, std::size_t size, std::size_t count, void* userData) {
    // A count other than the one given makes libcurl end the transfer with a write error.
    try {
        return TransferOf(userData).TakeHeadLine(std::string_view(bytes, size * count)) ? size * count : 0;
    } catch (...) {
        return 0;
    }
}

// Runs once the connection stands, before the request goes out: the stall clock starts there, the connect
// time-out covers what comes before.
int OnConnected(void* userData, char*, char*, int, int) {
    TransferOf(userData).MarkConnected();
    return CURL_PREREQFUNC_OK;
}

TCurlHeaderList RequestHeaders(bool KeepAlive) {
    TCurlHeaderList headers;
    AppendCurlHeader(headers, "Pragma: no-cache");
    // An empty value removes the header libcurl would add by itself.
    AppendCurlHeader(headers, "Accept:");
    AppendCurlHeader(headers, KeepAlive ? kKeepAliveHeader : kCloseHeader);
    return headers;
}

void SetRequestOptions(CURL* handle, const std::string& url, const curl_slist* headers) {
    Curl().EasySetopt(handle, CURLOPT_URL, url.c_str());
    Curl().EasySetopt(handle, CURLOPT_HTTPGET, 1L);
    // The same request whatever the scheme: an https address must not switch to HTTP/2.
    Curl().EasySetopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Curl().EasySetopt(handle, CURLOPT_USERAGENT, kFetchUserAgent);
    Curl().EasySetopt(handle, CURLOPT_HTTPHEADER, headers);
    // Redirections are not followed and no cookie engine is switched on: both are libcurl's defaults, set
    // here so the request does not depend on them.
    Curl().EasySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().EasySetopt(handle, CURLOPT_FAILONERROR, 0L);
    Curl().EasySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectTimeout.count()));
    Curl().EasySetopt(handle, CURLOPT_BUFFERSIZE, static_cast<long>(kReadChunkBytes));
    // libcurl must not use signals (alarms for name look-ups, SIGPIPE): the program owns its signal handling.
    Curl().EasySetopt(handle, CURLOPT_NOSIGNAL, 1L);
}

void SetTransferCallbacks(CURL* handle, TTransfer& transfer, char* errorText) {
    Curl().EasySetopt(handle, CURLOPT_WRITEFUNCTION, &OnBodyBytes);
    Curl().EasySetopt(handle, CURLOPT_WRITEDATA, &transfer);
    Curl().EasySetopt(handle, CURLOPT_HEADERFUNCTION, &OnHeaderBytes);
    Curl().EasySetopt(handle, CURLOPT_HEADERDATA, &transfer);
    Curl().EasySetopt(handle, CURLOPT_PREREQFUNCTION, &OnConnected);
    Curl().EasySetopt(handle, CURLOPT_PREREQDATA, &transfer);
    Curl().EasySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
}

// How the waiting loop ended: libcurl finished the transfer with Result, or the fetch cut it off at a bound.
struct TLoopEnd {
    CURLcode Result = CURLE_OK;
    std::optional<TFetchEnd> CutOff;
    std::string Detail;
};

// Milliseconds to wait for `until`, rounded up so that the wait never ends just short of a bound and spins.
int WaitMs(TClock::duration until) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until).count();
    return static_cast<int>(std::clamp<decltype(ms)>(ms, 1, INT_MAX));
}

CURLcode FinishedResult(CURLM* multi) {
    int left = 0;
    while (const CURLMsg* message = Curl().MultiInfoRead(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return CURLE_GOT_NOTHING;
}

TLoopEnd MultiFailure(CURLMcode code) {
    return {CURLE_OK, TFetchEnd::Failed, Curl().MultiStrerror(code)};
}

// Drives the transfer until libcurl ends it or it runs past a bound. libcurl's own progress check runs only about
// once a second while nothing moves, so the loop keeps its own time: it waits on the transfer's sockets no longer
// than until the next bound, and a wait that ends with a socket ready counts as bytes moving (a header line that
// trickles in byte by byte keeps the transfer alive like a body does).
TLoopEnd RunTransfer(CURLM* multi, TTransfer& transfer) {
    for (;;) {
        int running = 0;
        if (const CURLMcode performed = Curl().MultiPerform(multi, &running); performed != CURLM_OK) {
            return MultiFailure(performed);
        }
        if (running == 0) {
            return {FinishedResult(multi), std::nullopt, {}};
        }
        const TClock::time_point now = TClock::now();
        if (const std::optional<TFetchEnd> overrun = transfer.Overrun(now)) {
            return {CURLE_OK, overrun, {}};
        }
        int ready = 0;
        // libcurl shortens the wait by itself when one of its own timers (the connect time-out) falls due sooner.
        if (const CURLMcode polled = Curl().MultiPoll(multi, nullptr, 0, WaitMs(transfer.NextBound() - now), &ready);
            polled != CURLM_OK) {
            return MultiFailure(polled);
        }
        if (ready > 0) {
            transfer.MarkActivity(TClock::now());
        }
    }
}

TFetchEnd EndOf(const TLoopEnd& loop, const TTransfer& transfer) {
    if (transfer.CapReached()) {
        return TFetchEnd::SizeCapReached;
    }
    if (!transfer.LengthTrusted()) {
        return TFetchEnd::Failed;
    }
    if (loop.CutOff) {
        return *loop.CutOff;
    }
    switch (loop.Result) {
    case CURLE_OK:
        return TFetchEnd::Complete;
    case CURLE_COULDNT_CONNECT:
        return TFetchEnd::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        // No overall time-out is given to libcurl, so its only time-out is the connect time-out.
        return transfer.Connected() ? TFetchEnd::Failed : TFetchEnd::ConnectTimeout;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return transfer.AnswerStarted() ? TFetchEnd::Failed : TFetchEnd::Refused;
    default:
        return TFetchEnd::Failed;
    }
}

std::string DetailOf(const TLoopEnd& loop, const TTransfer& transfer, const char* errorText) {
    if (transfer.OutOfMemory()) {
        return "out of memory while collecting the body";
    }
    if (!transfer.LengthTrusted()) {
        return kUntrustedLengthWords;
    }
    if (loop.CutOff || loop.Result == CURLE_OK || transfer.CapReached()) {
        return loop.Detail;
    }
    return *errorText != '\0' ? errorText : Curl().EasyStrerror(loop.Result);
}

long HttpStatusOf(CURL* handle) {
    long status = 0;
    if (Curl().EasyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        return 0;
    }
    return status;
}

void ReportEnd(CURL* handle, const TLoopEnd& loop, const TTransfer& transfer, const char* errorText) {
    TFetchReport report;
    report.End = EndOf(loop, transfer);
    report.HttpStatus = HttpStatusOf(handle);
    report.BytesReceived = transfer.BodyBytes();
    report.Detail = DetailOf(loop, transfer, errorText);
    ReportFetchEnd(std::move(report), transfer.Start());
}

void ReportNoHandle(TClock::time_point start) {
    TFetchReport report;
    report.End = TFetchEnd::Failed;
    // A libcurl that could not be loaded ends the query as any other failure does: no answer and a log line.
    report.Detail = TCurlLibrary::Get() ? "libcurl could not set up the transfer"
                                        : "libcurl could not be loaded: " + TCurlLibrary::LoadError();
    ReportFetchEnd(std::move(report), start);
}

} // namespace

std::string FetchBody(const std::string& url, bool KeepAlive) {
    TTransfer transfer(TClock::now());
    const TCurlEasyHandle handle = NewCurlEasyHandle();
    const TCurlMultiHandle multi = NewCurlMultiHandle();
    if (!handle || !multi) {
        ReportNoHandle(transfer.Start());
        return {};
    }
    const TCurlHeaderList headers = RequestHeaders(KeepAlive);
    char errorText[CURL_ERROR_SIZE] = {};
    SetRequestOptions(handle.get(), url, headers.get());
    SetTransferCallbacks(handle.get(), transfer, errorText);
    const TCurlMultiAttachment attachment(multi.get(), handle.get());
    if (!attachment.Attached()) {
        ReportNoHandle(transfer.Start());
        return {};
    }
    const TLoopEnd loop = RunTransfer(multi.get(), transfer);
    ReportEnd(handle.get(), loop, transfer, errorText);
    return transfer.TakeBody();
}
