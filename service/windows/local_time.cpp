// The local wall clock through the system's own conversions: GetLocalTime and the active time zone's rules.
#include "service/windows/local_time.h"

#include "service/date_time.h"
#include "service/text_codecs.h"

#include <cstdint>

namespace {

// 100-nanosecond intervals from 1601-01-01 (where FILETIME counts from) to 1970-01-01.
constexpr std::int64_t kFileTimeOfUnixEpoch = 116444736000000000LL;
constexpr std::int64_t kFileTimeTicksPerMillisecond = 10000;

double DateTimeFromSystemTime(const SYSTEMTIME& time) {
    const long long millisecondOfDay =
        ((time.wHour * 60LL + time.wMinute) * 60LL + time.wSecond) * 1000LL + time.wMilliseconds;
    return DateTimeFromFields(time.wYear, time.wMonth, time.wDay, millisecondOfDay);
}

// The instant as UTC calendar fields, to the millisecond; false before 1601, where FILETIME cannot count.
bool UtcSystemTime(std::chrono::system_clock::time_point instant, SYSTEMTIME& utc) {
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(instant).time_since_epoch().count();
    const std::int64_t ticks = kFileTimeOfUnixEpoch + milliseconds * kFileTimeTicksPerMillisecond;
    if (ticks < 0) {
        return false;
    }
    FILETIME fileTime{};
    fileTime.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
    fileTime.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
    return FileTimeToSystemTime(&fileTime, &utc) != FALSE;
}

// The local date-time of `instant` in `zone` (nullptr: the active zone of the system).
double LocalDateTime(const TIME_ZONE_INFORMATION* zone, std::chrono::system_clock::time_point instant) {
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!UtcSystemTime(instant, utc) || !SystemTimeToTzSpecificLocalTime(zone, &utc, &local)) {
        // Out of the system's range: the UTC count is the best reading left.
        const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(instant).time_since_epoch().count();
        return DateTimeFromFields(1970, 1, 1, milliseconds);
    }
    return DateTimeFromSystemTime(local);
}

} // namespace

double LocalDateTimeInZone(const TIME_ZONE_INFORMATION& zone, std::chrono::system_clock::time_point instant) {
    return LocalDateTime(&zone, instant);
}

double LocalDateTimeAt(std::chrono::system_clock::time_point instant) {
    return LocalDateTime(nullptr, instant);
}

double NowLocalDateTime() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return DateTimeFromSystemTime(local);
}
