// The local wall clock through the system's own conversions: GetLocalTime and the active time zone's rules.
#include "service/windows/local_time.h"

#include "service/date_time.h"
#include "service/local_time_stamp.h"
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

// Minutes from 1970-01-01 00:00 to the minute the fields name.
std::int64_t MinuteCount(const SYSTEMTIME& time) {
    using namespace std::chrono;
    const sys_days day = year(time.wYear) / month(time.wMonth) / time.wDay;
    return day.time_since_epoch().count() * 1440LL + time.wHour * 60LL + time.wMinute;
}

// The UTC fields of `instant`, for an instant the system cannot convert.
TLocalClockFields UtcClockFields(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const auto second = floor<seconds>(instant);
    const auto day = floor<days>(second);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(second - day);
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            static_cast<unsigned>(time.hours().count()),
            static_cast<unsigned>(time.minutes().count()),
            static_cast<unsigned>(time.seconds().count()),
            0};
}

// The local fields of `instant` in `zone` (nullptr: the active zone of the system).
TLocalClockFields ClockFields(const TIME_ZONE_INFORMATION* zone, std::chrono::system_clock::time_point instant) {
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!UtcSystemTime(instant, utc) || !SystemTimeToTzSpecificLocalTime(zone, &utc, &local)) {
        return UtcClockFields(instant);
    }
    // Zones are whole minutes apart from UTC, so the seconds agree and the minutes tell the offset.
    return {local.wYear,
            local.wMonth,
            local.wDay,
            local.wHour,
            local.wMinute,
            local.wSecond,
            static_cast<int>(MinuteCount(local) - MinuteCount(utc))};
}

} // namespace

TLocalClockFields LocalClockFieldsInZone(const TIME_ZONE_INFORMATION& zone,
                                         std::chrono::system_clock::time_point instant) {
    return ClockFields(&zone, instant);
}

TLocalClockFields LocalClockFieldsAt(std::chrono::system_clock::time_point instant) {
    return ClockFields(nullptr, instant);
}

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
