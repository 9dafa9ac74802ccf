// Date-time values from calendar fields, shared by every platform's reading of the local clock.
#include "service/date_time.h"

#include "service/text_codecs.h"

#include <chrono>

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

} // namespace

double DateTimeFromFields(int year, unsigned month, unsigned day, long long millisecondOfDay) {
    const std::chrono::sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    return UnixStartDate + static_cast<double>(date.time_since_epoch().count()) +
           static_cast<double>(millisecondOfDay) / kMillisecondsPerDay;
}
