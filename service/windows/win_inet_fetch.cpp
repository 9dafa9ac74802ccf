// The HTTP fetch of the signal service (service/http_fetch.h) through WinINet: the request the service expects, the
// body whatever the status, within the bounds of service/fetch_limits.h.
//
// WinINet runs asynchronously (INTERNET_FLAG_ASYNC) and the UI thread waits for each of its calls under one clock
// that covers the whole fetch: name look-up, connection, request, the answer's head and its body. A synchronous call
// can be cut short only by closing its handle from another thread while the call runs, which races with the call;
// an asynchronous call that returned ERROR_IO_PENDING may be given up by closing its request at any time. The wait
// answers the system meanwhile but runs none of the program's input or timer handlers (windows/answering_wait.h).
#include "service/answer_head.h"
#include "service/content_length.h"
#include "service/fetch_limits.h"
#include "service/fetch_report.h"
#include "service/http_fetch.h"
#include "service/windows/answering_wait.h"
#include "service/windows/win_inet_completion.h"
#include "service/windows/win_inet_handle.h"
#include "service/windows/win_inet_library.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using TClock = TFetchClock;
using namespace std::chrono_literals;

// A bound as WinINet's time-out options take it.
constexpr DWORD TimeoutMs(std::chrono::milliseconds bound) {
    return static_cast<DWORD>(bound.count());
}

// WinINet's own time-outs stay as a second line behind the fetch's clock: a receive that waits longer than the stall
// time-out fails inside WinINet as well.
constexpr DWORD kConnectTimeoutMs = TimeoutMs(kConnectTimeout);
constexpr DWORD kStallTimeoutMs = TimeoutMs(kStallTimeout);
constexpr DWORD kReadChunk = static_cast<DWORD>(kReadChunkBytes);

// How often a wait looks again whether its bound moved (the connection standing ends the connect time-out).
constexpr auto kWaitSlice = 200ms;

// The answer always comes from the origin server and is never stored; cookies are neither sent nor kept;
// a redirection is not followed; an authentication challenge is not answered (its body is the reply, and no
// credentials of the user go to the service).
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT |
                                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_AUTH;

// The parts of an address that a WinINet connection and its request take separately.
struct TUrlParts {
    INTERNET_SCHEME Scheme = INTERNET_SCHEME_UNKNOWN;
    std::wstring Host;
    INTERNET_PORT Port = 0;
    std::wstring Object; // path and query
};

// The text as UTF-16: every byte is one character with that code, as the address was decoded and as the request's
// ASCII headers are.
std::wstring WideBytes(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    std::transform(text.begin(), text.end(), std::back_inserter(wide),
                   [](char byte) { return static_cast<wchar_t>(static_cast<unsigned char>(byte)); });
    return wide;
}

std::wstring Piece(const wchar_t* start, DWORD length) {
    return start == nullptr ? std::wstring() : std::wstring(start, length);
}

bool SplitUrl(const TWinInetFunctions& inet, const std::wstring& url, TUrlParts& parts) {
    URL_COMPONENTSW components{};
    components.dwStructSize = sizeof components;
    // Non-zero lengths ask for pointers into `url` rather than copies.
    components.dwHostNameLength = 1;
    components.dwUrlPathLength = 1;
    components.dwExtraInfoLength = 1;
    if (!inet.InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &components)) {
        return false;
    }
    parts.Scheme = components.nScheme;
    parts.Host = Piece(components.lpszHostName, components.dwHostNameLength);
    parts.Port = components.nPort;
    parts.Object = Piece(components.lpszUrlPath, components.dwUrlPathLength) +
                   Piece(components.lpszExtraInfo, components.dwExtraInfoLength);
    return parts.Scheme == INTERNET_SCHEME_HTTP || parts.Scheme == INTERNET_SCHEME_HTTPS;
}

void SetTimeout(const TWinInetFunctions& inet, HINTERNET handle, DWORD option, DWORD milliseconds) {
    inet.InternetSetOptionW(handle, option, &milliseconds, sizeof milliseconds);
}

void SetTimeouts(const TWinInetFunctions& inet, HINTERNET handle) {
    SetTimeout(inet, handle, INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMs);
    SetTimeout(inet, handle, INTERNET_OPTION_SEND_TIMEOUT, kStallTimeoutMs);
    SetTimeout(inet, handle, INTERNET_OPTION_RECEIVE_TIMEOUT, kStallTimeoutMs);
}

// WinINet's words for the failures a fetch meets; the address never appears in them.
std::string ErrorWords(DWORD error) {
    std::string name;
    switch (error) {
    case ERROR_INTERNET_TIMEOUT:
        name = "time-out";
        break;
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
        name = "name not resolved";
        break;
    case ERROR_INTERNET_CANNOT_CONNECT:
        name = "cannot connect";
        break;
    case ERROR_INTERNET_CONNECTION_ABORTED:
        name = "connection aborted";
        break;
    case ERROR_INTERNET_CONNECTION_RESET:
        name = "connection reset";
        break;
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
        name = "invalid server response";
        break;
    case WSAETIMEDOUT:
        name = "timed out";
        break;
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
    case ERROR_INTERNET_INVALID_URL:
        name = "address not usable";
        break;
    default:
        name = "failure";
        break;
    }
    return "WinINet: error " + std::to_string(error) + " (" + name + ")";
}

// How a call that WinINet may finish later ended.
enum class TCallEnd {
    Done,     // it succeeded
    Failed,   // it failed (the error is kept)
    OutOfTime // its bound came first; the call may still be running and its request must be closed
};

// The Content-Length values of WinINet's answer head, as bytes.
std::vector<std::string> ContentLengthValues(const TWinInetFunctions& inet, HINTERNET request) {
    std::vector<std::string> values;
    for (DWORD index = 0;;) {
        wchar_t value[64];
        DWORD size = sizeof value;
        const DWORD asked = index;
        if (!inet.HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, value, &size, &index)) {
            if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
                // Too long for any length: kept as a value that is not a number.
                values.emplace_back("?");
                index = asked + 1;
                continue;
            }
            return values;
        }
        std::string bytes;
        for (DWORD i = 0; i < size / sizeof(wchar_t) && value[i] != L'\0'; ++i) {
            bytes.push_back(value[i] < 0x80 ? static_cast<char>(value[i]) : '?');
        }
        values.push_back(std::move(bytes));
        if (index <= asked) {
            return values;
        }
    }
}

TContentLength ReadLengths(const std::vector<std::string>& values) {
    return ReadContentLength(std::vector<std::string_view>(values.begin(), values.end()));
}

// One fetch from opening the session to the last read; it keeps the report of how the fetch ended.
class TWinInetFetch {
public:
    TWinInetFetch(const TWinInetFunctions& inet, bool keepAlive)
        : inet_(inet), keepAlive_(keepAlive), completion_(TWinInetCompletion::Create()) {}

    // Runs the GET of `url` and returns the body collected; empty when the fetch failed before any byte, the body
    // outgrew the cap or its framing could not be trusted. Throws only when collecting the body itself raised.
    std::string Run(const std::wstring& url) {
        TUrlParts parts;
        if (!SplitUrl(inet_, url, parts)) {
            return Ended(TFetchEnd::Failed, ERROR_INTERNET_INVALID_URL);
        }
        // Connections kept from earlier queries are dropped, so that every query has a connection of its own: an
        // answer that a peer sent unasked on a kept connection must never become the reply to this query.
        inet_.InternetSetOptionW(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0);
        const TInternetHandle session(inet_.InternetOpenW(
            WideBytes(kFetchUserAgent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC));
        if (!session) {
            return Ended(TFetchEnd::Failed, GetLastError());
        }
        SetTimeouts(inet_, session.get());
        // The connection and the request take the callback over from the session when they are made.
        inet_.InternetSetStatusCallbackW(session.get(), &TWinInetCompletion::OnStatus);
        const TInternetHandle connection(inet_.InternetConnectW(session.get(), parts.Host.c_str(), parts.Port, nullptr,
                                                                nullptr, INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection) {
            return Ended(TFetchEnd::Failed, GetLastError());
        }
        TInternetHandle request = OpenRequest(connection.get(), parts);
        if (!request) {
            return Ended(TFetchEnd::Failed, GetLastError());
        }
        if (!Send(request)) {
            return {};
        }
        return ReadBody(request);
    }

    // Notes a failure that raised, which ends the fetch with no answer.
    void NoteFailure(const char* words) noexcept {
        report_.End = TFetchEnd::Failed;
        try {
            report_.Detail = words;
        } catch (...) {
            // Without memory for the words the report goes out without them.
        }
    }

    // Ends the fetch: its report goes to the log unless the whole body of a 2xx answer arrived. Called once.
    void Report() noexcept { ReportFetchEnd(std::move(report_), start_); }

private:
    // No accept types are given, so the request carries no Accept header.
    TInternetHandle OpenRequest(HINTERNET connection, const TUrlParts& parts) {
        DWORD flags = kRequestFlags | (keepAlive_ ? INTERNET_FLAG_KEEP_CONNECTION : 0);
        if (parts.Scheme == INTERNET_SCHEME_HTTPS) {
            flags |= INTERNET_FLAG_SECURE;
        }
        TInternetHandle request(inet_.HttpOpenRequestW(connection, L"GET", parts.Object.c_str(), nullptr, nullptr,
                                                       nullptr, flags, completion_->Context()));
        if (request) {
            completion_->Adopt();
            // Set again on the request: Wine's requests do not take the session's send and receive time-outs over.
            SetTimeouts(inet_, request.get());
        }
        return request;
    }

    // The moment the call now running must have ended by: the connect time-out until the connection stands (name
    // look-up included), after that the stall time-out from the last bytes once the head has come, and never later
    // than the fetch's deadline.
    TClock::time_point Bound(bool headCame) const {
        const TClock::time_point deadline = start_ + kFetchDeadline;
        if (!completion_->Connected()) {
            return std::min(deadline, start_ + kConnectTimeout);
        }
        // While the head arrives WinINet tells nothing of the bytes coming in; its own receive time-out ends a
        // silent peer there.
        return headCame ? std::min(deadline, lastBytes_ + kStallTimeout) : deadline;
    }

    // The end of a fetch whose bound came first.
    TFetchEnd OutOfTimeEnd() const {
        if (TClock::now() >= start_ + kFetchDeadline) {
            return TFetchEnd::DeadlinePassed;
        }
        return completion_->Connected() ? TFetchEnd::Stalled : TFetchEnd::ConnectTimeout;
    }

    // Waits for a call that returned `result`: at once when it ended already, else until its completion or its bound.
    TCallEnd Finish(BOOL result, bool headCame) {
        if (result) {
            return TCallEnd::Done;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            callError_ = error;
            return TCallEnd::Failed;
        }
        for (;;) {
            const TClock::time_point bound = Bound(headCame);
            if (TClock::now() >= bound) {
                return TCallEnd::OutOfTime;
            }
            if (WaitAnsweringSystem(completion_->Event(), std::min(bound, TClock::now() + kWaitSlice))) {
                break;
            }
        }
        callError_ = completion_->Error();
        return callError_ == 0 ? TCallEnd::Done : TCallEnd::Failed;
    }

    // Closes a request whose call is still running at its bound; WinINet ends the call in the background. A status
    // line that came before the rest of the head is kept for the report where WinINet tells it.
    void GiveUp(TInternetHandle& request) {
        DWORD status = 0;
        DWORD size = sizeof status;
        if (report_.HttpStatus == 0 &&
            inet_.HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                                 nullptr)) {
            report_.HttpStatus = static_cast<long>(status);
        }
        request.reset();
        Ended(OutOfTimeEnd(), 0);
    }

    // Sends the request and waits for the answer's head; false (with the end noted) when no answer came.
    bool Send(TInternetHandle& request) {
        // Without keep-alive the request says so; WinINet would otherwise send no Connection header at all.
        const std::wstring closeHeader = WideBytes(std::string(kCloseHeader) + "\r\n");
        const wchar_t* headers = keepAlive_ ? nullptr : closeHeader.c_str();
        const DWORD headersLength = keepAlive_ ? 0 : static_cast<DWORD>(closeHeader.size());
        completion_->Arm();
        switch (Finish(inet_.HttpSendRequestW(request.get(), headers, headersLength, nullptr, 0), false)) {
        case TCallEnd::Done:
            break;
        case TCallEnd::Failed:
            Ended(SendFailureEnd(callError_), callError_);
            return false;
        case TCallEnd::OutOfTime:
            GiveUp(request);
            return false;
        }
        lastBytes_ = TClock::now();
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!inet_.HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                                  nullptr) ||
            status == 0) {
            // WinINet lets a connection that ended before any answer pass as an answer without a status line.
            Ended(TFetchEnd::Refused, 0);
            report_.Detail = "WinINet: the connection ended before any answer";
            return false;
        }
        report_.HttpStatus = static_cast<long>(status);
        // WinINet skips only 100 Continue: after any other interim answer the final one comes in what it calls the
        // body.
        interim_ = IsInterimStatus(report_.HttpStatus);
        return interim_ || TakeContentLength(ContentLengthValues(inet_, request.get()));
    }

    TFetchEnd SendFailureEnd(DWORD error) const {
        if (error == ERROR_INTERNET_CANNOT_CONNECT) {
            return TFetchEnd::Refused;
        }
        if (!completion_->Connected()) {
            return TClock::now() - start_ >= kConnectTimeout * 9 / 10 ? TFetchEnd::ConnectTimeout : TFetchEnd::Failed;
        }
        if (error == ERROR_INTERNET_CONNECTION_RESET) {
            return TFetchEnd::Refused;
        }
        return error == ERROR_INTERNET_TIMEOUT || WaitedOut() ? TFetchEnd::Stalled : TFetchEnd::Failed;
    }

    // Whether the wait that failed lasted about the stall time-out. Wine reports a time-out sometimes as an aborted
    // connection or with Winsock's own code, so the time waited tells a time-out from other failures.
    bool WaitedOut() const { return TClock::now() - lastBytes_ >= kStallTimeout * 9 / 10; }

    // Applies the Content-Length rule of every fetch; false (with the end noted) when the framing is not trusted.
    bool TakeContentLength(const std::vector<std::string>& values) {
        const TContentLength length = ReadLengths(values);
        if (!length.Valid) {
            Ended(TFetchEnd::Failed, 0);
            report_.Detail = kUntrustedLengthWords;
            return false;
        }
        announced_ = length.Bytes;
        return true;
    }

    // Reads the body in chunks of what has arrived, so that the bounds are looked at between any two bytes.
    std::string ReadBody(TInternetHandle& request) {
        std::string body;
        for (;;) {
            DWORD available = 0;
            if (!AwaitBytes(request, available)) {
                return Kept(body);
            }
            if (available == 0) {
                NoteEndOfBody(body.size());
                return Kept(body);
            }
            if (!ReadArrived(request, available, body)) {
                return Kept(body);
            }
        }
    }

    // Reads the `available` bytes that have arrived, chunk by chunk; false (with the end noted) when the fetch ends
    // with them.
    bool ReadArrived(TInternetHandle& request, DWORD available, std::string& body) {
        while (available > 0) {
            // Bytes that are there already are taken without a wait, so the deadline is looked at here as well.
            if (TClock::now() >= start_ + kFetchDeadline) {
                Ended(TFetchEnd::DeadlinePassed, 0);
                return false;
            }
            char* chunk = completion_->Chunk();
            DWORD& delivered = *completion_->Delivered();
            delivered = 0;
            const BOOL read = inet_.InternetReadFile(request.get(), chunk, std::min(available, kReadChunk), &delivered);
            const DWORD error = read ? 0 : GetLastError();
            if (error == ERROR_IO_PENDING) {
                GiveUpUnexpectedWait(request);
                return false;
            }
            lastBytes_ = TClock::now();
            delivered = std::min(delivered, kReadChunk);
            // Wine hands over the bytes that came before a failure with the failed read itself.
            if (!Take(std::string_view(chunk, delivered), body)) {
                return false;
            }
            if (announced_ && body.size() >= *announced_) {
                // Whatever the peer sends beyond the announced length belongs to no answer and is not waited for.
                body.resize(static_cast<std::size_t>(*announced_));
                report_.BytesReceived = body.size();
                return false;
            }
            if (!read) {
                Ended(ReadFailureEnd(), error);
                return false;
            }
            if (delivered == 0) {
                NoteEndOfBody(body.size());
                return false;
            }
            available -= std::min(available, delivered);
        }
        return true;
    }

    // Waits until bytes of the body have arrived or it ended; false (with the end noted) when the fetch ends here.
    bool AwaitBytes(TInternetHandle& request, DWORD& available) {
        completion_->Arm();
        if (inet_.InternetQueryDataAvailable(request.get(), completion_->Available(), 0, 0)) {
            available = *completion_->Available();
            return true;
        }
        switch (Finish(FALSE, true)) {
        case TCallEnd::Done:
            break;
        case TCallEnd::Failed:
            Ended(ReadFailureEnd(), callError_);
            return false;
        case TCallEnd::OutOfTime:
            GiveUp(request);
            return false;
        }
        // Once bytes have arrived, asking again answers at once with their count, whatever the call that waited for
        // them gave.
        if (!inet_.InternetQueryDataAvailable(request.get(), completion_->Available(), 0, 0)) {
            if (GetLastError() == ERROR_IO_PENDING) {
                GiveUpUnexpectedWait(request);
            } else {
                Ended(ReadFailureEnd(), GetLastError());
            }
            return false;
        }
        available = *completion_->Available();
        return true;
    }

    // Only bytes that had arrived were asked for; a call that waits all the same is given up.
    void GiveUpUnexpectedWait(TInternetHandle& request) {
        request.reset();
        Ended(TFetchEnd::Failed, ERROR_IO_PENDING);
    }

    // Takes bytes that arrived: the body's, or after an interim answer the heads and body of the answers that
    // follow it. False (with the end noted) when the fetch ends with them.
    bool Take(std::string_view bytes, std::string& body) {
        if (interim_) {
            return TakeAfterInterim(bytes, body);
        }
        body.append(bytes);
        report_.BytesReceived = body.size();
        if (body.size() > kBodySizeCap) {
            Ended(TFetchEnd::SizeCapReached, 0);
            return false;
        }
        return true;
    }

    // Reads the answers that follow an interim one: further interim answers are passed over, the first final one
    // gives the status, its Content-Length and the start of the body.
    bool TakeAfterInterim(std::string_view bytes, std::string& body) {
        heads_.append(bytes);
        while (interim_) {
            const std::optional<TAnswerHead> head = ReadAnswerHead(heads_);
            if (!head) {
                if (heads_.size() > kLongestAnswerHead) {
                    Ended(TFetchEnd::Failed, 0);
                    report_.Detail = "an answer head beyond " + std::to_string(kLongestAnswerHead) + " bytes";
                    return false;
                }
                return true;
            }
            if (head->Status == 0 || head->Chunked) {
                Ended(TFetchEnd::Failed, 0);
                report_.Detail = "the answer after an interim answer could not be read";
                return false;
            }
            report_.HttpStatus = head->Status;
            heads_.erase(0, head->Size);
            interim_ = IsInterimStatus(head->Status);
            if (!interim_ && !TakeContentLength(head->ContentLengths)) {
                return false;
            }
        }
        const std::string rest = std::move(heads_);
        heads_.clear();
        return Take(rest, body);
    }

    // A failed wait for bytes that lasted its whole time ran out.
    TFetchEnd ReadFailureEnd() const { return WaitedOut() ? TFetchEnd::Stalled : TFetchEnd::Failed; }

    // WinINet ends a body cut off by the peer like a whole one; the announced length tells them apart.
    void NoteEndOfBody(std::size_t received) {
        if (interim_) {
            Ended(TFetchEnd::Failed, 0);
            report_.Detail = "the connection ended before the final answer";
        } else if (announced_ && received < *announced_) {
            report_.End = TFetchEnd::Failed;
            report_.Detail =
                "connection closed after " + std::to_string(received) + " of " + std::to_string(*announced_) + " bytes";
        }
    }

    // The body to hand back for the end noted: none when the fetch counts as no answer.
    std::string Kept(std::string& body) const {
        if (report_.End == TFetchEnd::SizeCapReached) {
            return {};
        }
        return std::move(body);
    }

    // Notes how the fetch ended and gives the empty body, for the paths that end before any byte.
    std::string Ended(TFetchEnd end, DWORD error) {
        report_.End = end;
        if (error != 0) {
            report_.Detail = ErrorWords(error);
        }
        return {};
    }

    const TWinInetFunctions& inet_;
    const bool keepAlive_;
    const TClock::time_point start_ = TClock::now();
    TClock::time_point lastBytes_ = start_;
    TWinInetCompletion::THold completion_;
    DWORD callError_ = 0;
    bool interim_ = false;
    std::string heads_;
    std::optional<std::uint64_t> announced_;
    TFetchReport report_;
};

} // namespace

std::string FetchBody(const std::string& url, bool KeepAlive) {
    const TWinInetFunctions* inet = TWinInetLibrary::Get();
    if (inet == nullptr) {
        TFetchReport report;
        report.End = TFetchEnd::Failed;
        report.Detail = "WinINet could not be loaded: " + TWinInetLibrary::LoadError();
        ReportFetch(report);
        return {};
    }
    TWinInetFetch fetch(*inet, KeepAlive);
    try {
        std::string body = fetch.Run(WideBytes(url));
        fetch.Report();
        return body;
    } catch (...) {
        fetch.NoteFailure("the body could not be collected");
        fetch.Report();
        throw;
    }
}
