// The HTTP fetch of the signal service (service/http_fetch.h) through WinINet: the request the service expects, the
// body whatever the status, within the bounds of service/fetch_limits.h.
#include "service/fetch_limits.h"
#include "service/fetch_report.h"
#include "service/http_fetch.h"
#include "service/windows/callback_failure.h"
#include "service/windows/win_inet_handle.h"
#include "service/windows/win_inet_library.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <utility>

namespace {

using TClock = TFetchClock;
using namespace std::chrono_literals;

// A bound as WinINet's time-out options take it.
constexpr DWORD TimeoutMs(std::chrono::milliseconds bound) {
    return static_cast<DWORD>(bound.count());
}

// Connecting may take the connect time-out; sending the request and each wait for bytes of the answer the stall
// time-out, so that a receive that waits longer is a stall.
constexpr DWORD kConnectTimeoutMs = TimeoutMs(kConnectTimeout);
constexpr DWORD kStallTimeoutMs = TimeoutMs(kStallTimeout);
constexpr DWORD kReadChunk = static_cast<DWORD>(kReadChunkBytes);

// The answer always comes from the origin server and is never stored; cookies are neither sent nor kept;
// a redirection is not followed.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT |
                                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_PRAGMA_NOCACHE;

// The parts of an address that a WinINet connection and its request take separately.
struct TUrlParts {
    INTERNET_SCHEME Scheme = INTERNET_SCHEME_UNKNOWN;
    std::wstring Host;
    INTERNET_PORT Port = 0;
    std::wstring Object; // path and query
};

// The address as UTF-16: every byte is one character with that code, as the address was decoded.
std::wstring WideAddress(const std::string& url) {
    std::wstring wide;
    wide.reserve(url.size());
    std::transform(url.begin(), url.end(), std::back_inserter(wide),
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

// One fetch from opening the session to the last read; it keeps the report of how the fetch ended.
class TWinInetFetch {
public:
    TWinInetFetch(const TWinInetFunctions& inet, bool keepAlive) : inet_(inet), keepAlive_(keepAlive) {}

    // Runs the GET of `url` and returns the body collected; empty when the fetch failed before any byte or the
    // body outgrew the cap. Throws only when collecting the body itself raised.
    std::string Run(const std::wstring& url) {
        TUrlParts parts;
        if (!SplitUrl(inet_, url, parts)) {
            return Ended(TFetchEnd::Failed, ERROR_INTERNET_INVALID_URL);
        }
        const TInternetHandle session(inet_.InternetOpenW(L"TC", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!session) {
            return Ended(TFetchEnd::Failed, GetLastError());
        }
        SetTimeouts(inet_, session.get());
        // The connection and the request take the callback over from the session when they are made.
        inet_.InternetSetStatusCallbackW(session.get(), &OnStatus);
        const auto context = reinterpret_cast<DWORD_PTR>(this);
        const TInternetHandle connection(inet_.InternetConnectW(session.get(), parts.Host.c_str(), parts.Port, nullptr,
                                                                nullptr, INTERNET_SERVICE_HTTP, 0, context));
        if (!connection) {
            return Ended(TFetchEnd::Failed, GetLastError());
        }
        const TInternetHandle request = OpenRequest(connection.get(), parts, context);
        if (!request) {
            return Ended(TFetchEnd::Failed, GetLastError());
        }
        if (!Send(request.get())) {
            return {};
        }
        return ReadBody(request.get());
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

    // Throws what a status callback of this fetch raised; the fetch then ends as failed.
    void RethrowCallbackFailure() const { callbackFailure_.Rethrow(); }

private:
    static void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
        if (status == INTERNET_STATUS_CONNECTED_TO_SERVER && context != 0) {
            auto& fetch = *reinterpret_cast<TWinInetFetch*>(context);
            fetch.callbackFailure_.Run([&fetch] {
                fetch.connected_ = true;
                fetch.BeginWait(kStallTimeoutMs);
            });
        }
    }

    // No accept types are given, so the request carries no Accept header.
    TInternetHandle OpenRequest(HINTERNET connection, const TUrlParts& parts, DWORD_PTR context) const {
        DWORD flags = kRequestFlags | (keepAlive_ ? INTERNET_FLAG_KEEP_CONNECTION : 0);
        if (parts.Scheme == INTERNET_SCHEME_HTTPS) {
            flags |= INTERNET_FLAG_SECURE;
        }
        TInternetHandle request(inet_.HttpOpenRequestW(connection, L"GET", parts.Object.c_str(), nullptr, nullptr,
                                                       nullptr, flags, context));
        if (request) {
            // Set again on the request: Wine's requests do not take the session's send and receive time-outs over.
            SetTimeouts(inet_, request.get());
        }
        return request;
    }

    // Sends the request and reads the answer's head; false (with the end noted) when no answer came.
    bool Send(HINTERNET request) {
        // Without keep-alive the request says so; WinINet would otherwise send no Connection header at all.
        static constexpr wchar_t kCloseHeader[] = L"Connection: close\r\n";
        const wchar_t* headers = keepAlive_ ? nullptr : kCloseHeader;
        const DWORD headersLength = keepAlive_ ? 0 : static_cast<DWORD>(std::size(kCloseHeader) - 1);
        BeginWait(kConnectTimeoutMs);
        if (!inet_.HttpSendRequestW(request, headers, headersLength, nullptr, 0)) {
            const DWORD error = GetLastError();
            Ended(SendFailureEnd(error), error);
            return false;
        }
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!inet_.HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
            status == 0) {
            // WinINet lets a connection that ended before any answer pass as an answer without a status line.
            Ended(TFetchEnd::Refused, 0);
            report_.Detail = "WinINet: the connection ended before any answer";
            return false;
        }
        report_.HttpStatus = static_cast<long>(status);
        return true;
    }

    TFetchEnd SendFailureEnd(DWORD error) const {
        if (error == ERROR_INTERNET_CANNOT_CONNECT) {
            return TFetchEnd::Refused;
        }
        if (!connected_) {
            return WaitedOut() ? TFetchEnd::ConnectTimeout : TFetchEnd::Failed;
        }
        if (error == ERROR_INTERNET_CONNECTION_RESET) {
            return TFetchEnd::Refused;
        }
        return WaitedOut() ? TFetchEnd::Stalled : TFetchEnd::Failed;
    }

    // Reads the body in chunks of what has arrived, so that the deadline is looked at between any two bytes.
    std::string ReadBody(HINTERNET request) {
        std::string body;
        char chunk[kReadChunk];
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(kFetchDeadline - (TClock::now() - start_));
            if (left <= 0ms) {
                Ended(TFetchEnd::DeadlinePassed, 0);
                return body;
            }
            // A wait for bytes lasts the stall time-out at most, and not past the deadline. Wine applies a receive
            // time-out only when the request is sent, so there the one wait that spans the deadline may run on to
            // its full stall time-out.
            const auto wait = static_cast<DWORD>(std::min<long long>(kStallTimeoutMs, left.count()));
            SetTimeout(inet_, request, INTERNET_OPTION_RECEIVE_TIMEOUT, wait);
            BeginWait(wait);
            DWORD available = 0;
            if (!inet_.InternetQueryDataAvailable(request, &available, 0, 0)) {
                const DWORD error = GetLastError();
                Ended(ReadFailureEnd(), error);
                return body;
            }
            DWORD delivered = 0;
            const BOOL read =
                available > 0 && inet_.InternetReadFile(request, chunk, std::min(available, kReadChunk), &delivered);
            const DWORD error = read ? 0 : GetLastError();
            // Wine hands over the bytes that came before a failure with the failed read itself.
            body.append(chunk, std::min(delivered, kReadChunk));
            report_.BytesReceived = body.size();
            if (body.size() > kBodySizeCap) {
                Ended(TFetchEnd::SizeCapReached, 0);
                return {};
            }
            if (available == 0 || (read && delivered == 0)) {
                NoteEndOfBody(request);
                return body;
            }
            if (!read) {
                Ended(ReadFailureEnd(), error);
                return body;
            }
        }
    }

    // A failed wait for bytes that lasted its whole time ran out: the deadline's when it was cut short by it.
    TFetchEnd ReadFailureEnd() const {
        if (!WaitedOut()) {
            return TFetchEnd::Failed;
        }
        return waitLimit_ < kStallTimeoutMs ? TFetchEnd::DeadlinePassed : TFetchEnd::Stalled;
    }

    void BeginWait(DWORD limitMs) {
        waitStart_ = TClock::now();
        waitLimit_ = limitMs;
    }

    // Whether the last wait lasted about its whole time-out. Wine reports a time-out sometimes as an aborted
    // connection or with Winsock's own code, so the time waited tells a time-out from other failures.
    bool WaitedOut() const { return TClock::now() - waitStart_ >= std::chrono::milliseconds(waitLimit_) * 9 / 10; }

    // WinINet ends a body cut off by the peer like a whole one; the announced length tells them apart.
    void NoteEndOfBody(HINTERNET request) {
        DWORD announced = 0;
        DWORD size = sizeof announced;
        if (inet_.HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &announced, &size,
                                 nullptr) &&
            report_.BytesReceived < announced) {
            report_.End = TFetchEnd::Failed;
            report_.Detail = "connection closed after " + std::to_string(report_.BytesReceived) + " of " +
                             std::to_string(announced) + " bytes";
        }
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
    TClock::time_point waitStart_ = start_;
    DWORD waitLimit_ = kConnectTimeoutMs;
    bool connected_ = false;
    TCallbackFailure callbackFailure_;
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
        std::string body = fetch.Run(WideAddress(url));
        fetch.RethrowCallbackFailure();
        fetch.Report();
        return body;
    } catch (...) {
        fetch.NoteFailure("the body could not be collected");
        fetch.Report();
        throw;
    }
}
