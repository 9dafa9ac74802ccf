// The demo service's log. The password travels in the query, so its value is masked before anything is written.
#include "tools/demo-service/request_log.h"

#include "tools/demo-service/local_time.h"
#include "tools/demo-service/query_text.h"

#include <string>

TRequestLog::TRequestLog(std::ostream& out) : out_(out) {}

void TRequestLog::Write(std::time_t when, std::string_view method, std::string_view target, std::string_view outcome) {
    std::string shown(target.substr(0, target.find('?')));
    if (const auto queryStart = target.find('?'); queryStart != std::string_view::npos) {
        shown += "?" + MaskQueryValue(target.substr(queryStart + 1), "p", "(hidden)");
    }
    const std::lock_guard lock(mutex_);
    out_ << FormatLocalTime(when, "%Y-%m-%d %H:%M:%S") << ' ' << method << ' ' << shown << " -> " << outcome
         << std::endl;
}
