// Tests of the local wall clock through the Windows time-zone rules, with the zone handed to the conversion.
#include "service/local_time_stamp.h"
#include "service/text_codecs.h"
#include "service/windows/local_time.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

const auto kInstant = std::chrono::system_clock::time_point{1715949000600ms};

// A zone without daylight saving; the bias is the minutes added to local time to give UTC (-60: one hour east).
TIME_ZONE_INFORMATION FixedZone(LONG biasMinutes) {
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = biasMinutes;
    return zone;
}

// One hour ahead in summer: daylight time from the last Sunday of March to the last Sunday of October.
TIME_ZONE_INFORMATION ZoneWithSummerTime() {
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = 0;
    zone.DaylightBias = -60;
    zone.DaylightDate = SYSTEMTIME{0, 3, 0, 5, 1, 0, 0, 0};
    zone.StandardDate = SYSTEMTIME{0, 10, 0, 5, 2, 0, 0, 0};
    return zone;
}

std::int32_t LocalSecondsIn(const TIME_ZONE_INFORMATION& zone, std::chrono::system_clock::time_point instant) {
    return DateTimeToUnix(LocalDateTimeInZone(zone, instant));
}

TEST(LocalTime, counts_local_wall_clock_seconds_with_milliseconds) {
    // 600 ms into the second rounds up to the next one.
    EXPECT_EQ(LocalSecondsIn(FixedZone(0), kInstant), 1715949001);
    EXPECT_EQ(LocalSecondsIn(FixedZone(0), std::chrono::system_clock::time_point{}), 0);
}

TEST(LocalTime, zones_one_hour_apart_give_values_3600_apart) {
    EXPECT_EQ(LocalSecondsIn(FixedZone(-60), kInstant) - LocalSecondsIn(FixedZone(0), kInstant), 3600);
    EXPECT_EQ(LocalSecondsIn(FixedZone(0), kInstant) - LocalSecondsIn(FixedZone(60), kInstant), 3600);
}

TEST(LocalTime, daylight_saving_rules_of_the_zone_apply) {
    const auto winter = std::chrono::system_clock::time_point{std::chrono::sys_days{std::chrono::January / 15 / 2024}};
    EXPECT_EQ(LocalSecondsIn(ZoneWithSummerTime(), kInstant) - LocalSecondsIn(FixedZone(0), kInstant), 3600);
    EXPECT_EQ(LocalSecondsIn(ZoneWithSummerTime(), winter), LocalSecondsIn(FixedZone(0), winter));
}

TEST(LocalTime, now_reads_the_current_local_time) {
    const double before = LocalDateTimeAt(std::chrono::system_clock::now());
    const double now = NowLocalDateTime();
    const double after = LocalDateTimeAt(std::chrono::system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(LocalTimeStamp, carries_the_zones_offset_at_the_instant) {
    using namespace std::chrono;
    const auto newYearsEve = system_clock::time_point{sys_days{December / 31 / 2024} + 23h + 30min};
    const auto winter = system_clock::time_point{sys_days{January / 15 / 2024} + 12h};
    const struct {
        TIME_ZONE_INFORMATION Zone;
        system_clock::time_point Instant;
        const char* Expected;
    } cases[] = {
        {FixedZone(0), kInstant, "2024-05-17T12:30:00+00:00"},
        {FixedZone(-60), kInstant, "2024-05-17T13:30:00+01:00"},
        {FixedZone(210), kInstant, "2024-05-17T09:00:00-03:30"},
        {ZoneWithSummerTime(), kInstant, "2024-05-17T13:30:00+01:00"},
        {ZoneWithSummerTime(), winter, "2024-01-15T12:00:00+00:00"},
        {FixedZone(-60), newYearsEve, "2025-01-01T00:30:00+01:00"},
        {FixedZone(300), system_clock::time_point{sys_days{January / 1 / 2025} + 2h}, "2024-12-31T21:00:00-05:00"}};
    for (const auto& row : cases) {
        EXPECT_EQ(IsoLocalTime(LocalClockFieldsInZone(row.Zone, row.Instant)), row.Expected) << row.Expected;
    }
}

} // namespace
