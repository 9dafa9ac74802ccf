// How one HTTP fetch of the service ended, for the log that tells a dead service from a wrong address.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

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
    long HttpStatus = 0;           // 0 when no status line arrived
    std::size_t BytesReceived = 0; // body bytes received
    std::string Detail;            // the HTTP client's own words about a failure, if any
};

// Receives the report of every fetch that did not end Complete with a 2xx status. Called on the fetching thread.
using TFetchReporter = std::function<void(const TFetchReport&)>;

// Installs the process-wide receiver of fetch reports (an empty one discards them). Not thread-safe: set it once at
// start-up, before the first fetch.
void SetFetchReporter(TFetchReporter reporter);

// Hands `report` to the installed receiver, if any. Used by the platform's fetch implementations.
void ReportFetch(const TFetchReport& report);
