// How one HTTP fetch of the service ended, for the log that tells a dead service from a wrong address.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The way a fetch ended. Every end but Complete leaves the body collected so far as the answer.
enum class TFetchEnd {
    Complete,       // the whole body arrived (whatever the HTTP status)
    Refused,        // nothing listened at the address, or the connection was reset before any answer
    ConnectTimeout, // the connection did not stand within the connect time-out
    Stalled,        // no byte came for the stall time-out after the connection stood
    DeadlinePassed, // the whole fetch took longer than its overall bound
    SizeCapReached, // the body grew beyond the size cap; the fetch counts as no answer
    Failed,         // any other failure (name look-up, protocol error, out of memory, ...)
};

// One finished fetch, as the log reports it. It never holds the address's query string or the password.
struct TFetchReport {
    TFetchEnd End = TFetchEnd::Complete;
    long HttpStatus = 0;                  // 0 when no status line arrived
    std::size_t BytesReceived = 0;        // body bytes received
    std::string Detail;                   // the HTTP client's own words about a failure, if any
    std::chrono::milliseconds Elapsed{0}; // from the start of the fetch to its end; 0 when not measured
};

// Receives the report of every fetch that did not end Complete with a 2xx status. Called on the fetching thread.
using TFetchReporter = std::function<void(const TFetchReport&)>;

// The clock every fetch measures its bounds and its time by.
using TFetchClock = std::chrono::steady_clock;

// Installs the process-wide receiver of fetch reports (an empty one discards them). Not thread-safe: set it once at
// start-up, before the first fetch.
void SetFetchReporter(TFetchReporter reporter);

// Ends one fetch that began at `start`, as every platform's fetch does: a complete answer with a 2xx status goes
// unreported, any other end is reported (ReportFetch) with the time from `start` until now as its Elapsed.
void ReportFetchEnd(TFetchReport report, TFetchClock::time_point start) noexcept;

// Hands `report` to the installed receiver, if any, with every query string cut out of its Detail first: for a
// fetch's end (through ReportFetchEnd) or a failure of the query around it. A receiver that throws is ignored:
// reporting never changes a fetch's outcome.
void ReportFetch(const TFetchReport& report) noexcept;

// `text` with every query string cut out: each run that starts at "?" or "&" and goes up to the next blank or quote.
// The service's address carries the password in its query, and an HTTP client's error text may quote the address.
std::string WithoutQueryStrings(std::string_view text);

// One line in plain words for the log, e.g. "no byte for 5000 ms: ended after 7012 ms, HTTP status 200, 3000 body
// bytes received".
std::string DescribeFetch(const TFetchReport& report);

// The whole line every program logs for a failed query: "service query: " and the words of DescribeFetch.
std::string ServiceQueryLogLine(const TFetchReport& report);
