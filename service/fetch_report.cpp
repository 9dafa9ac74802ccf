// The process-wide receiver of fetch reports.
#include "service/fetch_report.h"

#include <utility>

namespace {

TFetchReporter& InstalledReporter() {
    static TFetchReporter reporter;
    return reporter;
}

} // namespace

void SetFetchReporter(TFetchReporter reporter) {
    InstalledReporter() = std::move(reporter);
}

void ReportFetch(const TFetchReport& report) {
    if (const TFetchReporter& reporter = InstalledReporter()) {
        reporter(report);
    }
}
