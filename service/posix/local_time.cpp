// The local wall clock through the C library's time-zone rules (TZ and the system's zone files).
#include "service/date_time.h"
#include "service/local_time_stamp.h"
#include "service/text_codecs.h"

#include <chrono>
#include <ctime>

// Both conversions floor the instant to a whole second and let localtime_r split it into local
// fields, written to a tm of the call's own. LocalDateTimeAt joins those fields into one date-time
// number through DateTimeFromFields, keeping the milliseconds; LocalClockFieldsAt returns them
// separately with the UTC offset.
double LocalDateTimeAt(std::chrono::system_clock::time_point instant) {
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(instant);
    // Flooring keeps the remainder within 0 to 999 before 1970 too: -1 ms gives second -1 and
    // remainder 999.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(milliseconds);
    const std::time_t time = std::chrono::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    // For 11:29:10.250 this is 41350 * 1000 + 250 = 41350250.
    const auto millisecondOfDay =
        ((local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec) * 1000LL + (milliseconds - wholeSeconds).count();
    return DateTimeFromFields(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                              static_cast<unsigned>(local.tm_mday), millisecondOfDay);
}

double NowLocalDateTime() {
    return LocalDateTimeAt(std::chrono::system_clock::now());
}

TLocalClockFields LocalClockFieldsAt(std::chrono::system_clock::time_point instant) {
    const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(instant));
    std::tm local{};
    localtime_r(&time, &local);
    // tm_gmtoff counts seconds east of UTC: 3600 gives 60, -12600 gives -210.
    constexpr long kSecondsPerMinute = 60;
    return {local.tm_year + 1900,
            static_cast<unsigned>(local.tm_mon + 1),
            static_cast<unsigned>(local.tm_mday),
            static_cast<unsigned>(local.tm_hour),
            static_cast<unsigned>(local.tm_min),
            static_cast<unsigned>(local.tm_sec),
            static_cast<int>(local.tm_gmtoff / kSecondsPerMinute)};
}
