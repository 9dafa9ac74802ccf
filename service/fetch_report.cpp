// The rule of which fetches are reported, the process-wide receiver of the reports and the plain words the log gives
// them.
#include "service/fetch_report.h"

#include "service/fetch_limits.h"

#include <utility>

namespace {

// Filters, cleans and words the reports of finished fetches. ReportFetchEnd drops complete
// successes, measures the time and passes the rest to ReportFetch, which calls the receiver with a
// cleaned copy. That receiver lives in one function-local static, read and replaced without a
// lock, so it must be set before fetches run. DescribeFetch builds the log text separately and
// needs no receiver.
TFetchReporter& InstalledReporter() {
    static TFetchReporter reporter;
    return reporter;
}

bool EndsQueryString(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'';
}

// The one end that goes unreported: the whole body of an answer with a 2xx status arrived.
bool IsCompleteSuccess(const TFetchReport& report) {
    return report.End == TFetchEnd::Complete && report.HttpStatus >= 200 && report.HttpStatus < 300;
}

// The switch has no default: Failed leaves it for the general words at the end, and so would a
// value outside the enum.
std::string WhatHappened(const TFetchReport& report) {
    switch (report.End) {
    case TFetchEnd::Complete:
        return "the answer was not a success";
    case TFetchEnd::Refused:
        return "the connection was refused";
    case TFetchEnd::ConnectTimeout:
        return "no connection within " + std::to_string(kConnectTimeout.count()) + " ms";
    case TFetchEnd::Stalled:
        return "no byte for " + std::to_string(kStallTimeout.count()) + " ms";
    case TFetchEnd::DeadlinePassed:
        return "not finished within " + std::to_string(kFetchDeadline.count()) + " ms";
    case TFetchEnd::SizeCapReached:
        return "the body grew beyond " + std::to_string(kBodySizeCap) + " bytes and was dropped";
    case TFetchEnd::Failed:
        break;
    }
    return "the fetch failed";
}

} // namespace

void SetFetchReporter(TFetchReporter reporter) {
    InstalledReporter() = std::move(reporter);
}

void ReportFetchEnd(TFetchReport report, TFetchClock::time_point start) noexcept {
    if (IsCompleteSuccess(report)) {
        return;
    }
    // Overwrites whatever Elapsed the caller set; the cast drops the fraction, so 7012.9 ms
    // becomes 7012.
    report.Elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(TFetchClock::now() - start);
    ReportFetch(report);
}

void ReportFetch(const TFetchReport& report) noexcept {
    try {
        const TFetchReporter& reporter = InstalledReporter();
        if (!reporter) {
            return;
        }
        TFetchReport cleaned = report;
        cleaned.Detail = WithoutQueryStrings(report.Detail);
        reporter(cleaned);
    } catch (...) {
        // A report that could not be made (memory exhausted, a failing receiver) is lost; the fetch goes on.
    }
}

// The ending character is tested before the append, so it is kept: "GET /q?a=1&b=2 failed" gives
// "GET /q failed". A lone "&" in ordinary text is cut as well.
std::string WithoutQueryStrings(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    bool inQuery = false;
    for (const char c : text) {
        if (c == '?' || c == '&') {
            inQuery = true;
        } else if (inQuery && EndsQueryString(c)) {
            inQuery = false;
        }
        if (!inQuery) {
            kept.push_back(c);
        }
    }
    return kept;
}

std::string DescribeFetch(const TFetchReport& report) {
    std::string line = WhatHappened(report);
    line += ": ended after " + std::to_string(report.Elapsed.count()) + " ms";
    line += report.HttpStatus != 0 ? ", HTTP status " + std::to_string(report.HttpStatus) : ", no HTTP status";
    line += ", " + std::to_string(report.BytesReceived) + " body bytes received";
    if (!report.Detail.empty()) {
        // Cut here too, since a report can reach this function without passing through
        // ReportFetch; text already cut comes out unchanged.
        line += " (" + WithoutQueryStrings(report.Detail) + ")";
    }
    return line;
}

std::string ServiceQueryLogLine(const TFetchReport& report) {
    return "service query: " + DescribeFetch(report);
}
