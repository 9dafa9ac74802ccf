// Tests of the local wall clock through the C library's time-zone rules: the zone comes from TZ.
#include "service/local_time_stamp.h"
#include "service/text_codecs.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Switches the process's time zone for the life of the object.
class TScopedTimeZone {
public:
    explicit TScopedTimeZone(const char* zone) {
        // The old value is copied into a string of its own, since the setenv below may invalidate
        // the pointer that getenv returned.
        if (const char* previous = std::getenv("TZ")) {
            previous_ = previous;
        }
        setenv("TZ", zone, 1);
        // The C library reads TZ again here; localtime_r, for one, need not do so by itself.
        tzset();
    }
    ~TScopedTimeZone() {
        // An unset TZ is not the same as an empty one, so a variable that was absent is removed
        // again rather than set to "".
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TScopedTimeZone(const TScopedTimeZone&) = delete;
    TScopedTimeZone& operator=(const TScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// 2024-05-17 12:30:00.600 UTC; the odd 600 ms show whether a conversion rounds or cuts.
const auto kInstant = std::chrono::system_clock::time_point{std::chrono::milliseconds{1715949000600LL}};

// The result is computed before `scoped` goes, so the conversion still sees `zone` and the caller
// gets the old zone back.
std::int32_t LocalSecondsIn(const char* zone, std::chrono::system_clock::time_point instant) {
    const TScopedTimeZone scoped(zone);
    return DateTimeToUnix(LocalDateTimeAt(instant));
}

TEST(LocalTime, counts_local_wall_clock_seconds_with_milliseconds) {
    // 600 ms into the second rounds up to the next one.
    EXPECT_EQ(LocalSecondsIn("UTC0", kInstant), 1715949001);
    EXPECT_EQ(LocalSecondsIn("UTC0", std::chrono::system_clock::time_point{}), 0);
}

// POSIX zone strings count the hours to add to local time to reach UTC, so "EAST-1" is an hour
// ahead of UTC and "WEST1" an hour behind.
TEST(LocalTime, zones_one_hour_apart_give_values_3600_apart) {
    EXPECT_EQ(LocalSecondsIn("EAST-1", kInstant) - LocalSecondsIn("UTC0", kInstant), 3600);
    EXPECT_EQ(LocalSecondsIn("UTC0", kInstant) - LocalSecondsIn("WEST1", kInstant), 3600);
}

// Two readings of the clock bracket the one under test; equal values are allowed because all three
// can fall on the same tick.
TEST(LocalTime, now_reads_the_current_local_time) {
    const TScopedTimeZone scoped("EAST-1");
    const double before = LocalDateTimeAt(std::chrono::system_clock::now());
    const double now = NowLocalDateTime();
    const double after = LocalDateTimeAt(std::chrono::system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

std::string StampIn(const char* zone, std::chrono::system_clock::time_point instant) {
    const TScopedTimeZone scoped(zone);
    return IsoLocalTime(LocalClockFieldsAt(instant));
}

// The rows cover a half-hour offset (12:30 less 3:30 is 09:00), one zone in summer and in winter,
// and offsets that carry the date over the new year in both directions. The 600 ms of kInstant are
// cut here, not rounded up as in the seconds above.
TEST(LocalTimeStamp, carries_the_zones_offset_at_the_instant) {
    using namespace std::chrono;
    const auto newYearsEve = sys_days{December / 31 / 2024} + 23h + 30min;
    const auto winter = sys_days{January / 15 / 2024} + 12h;
    const struct {
        const char* Zone;
        system_clock::time_point Instant;
        const char* Expected;
    } cases[] = {{"UTC0", kInstant, "2024-05-17T12:30:00+00:00"},
                 {"EAST-1", kInstant, "2024-05-17T13:30:00+01:00"},
                 {"NST+3:30", kInstant, "2024-05-17T09:00:00-03:30"},
                 {"CET-1CEST,M3.5.0,M10.5.0/3", kInstant, "2024-05-17T14:30:00+02:00"},
                 {"CET-1CEST,M3.5.0,M10.5.0/3", winter, "2024-01-15T13:00:00+01:00"},
                 {"EAST-1", newYearsEve, "2025-01-01T00:30:00+01:00"},
                 {"WEST5", sys_days{January / 1 / 2025} + 2h, "2024-12-31T21:00:00-05:00"}};
    for (const auto& row : cases) {
        EXPECT_EQ(StampIn(row.Zone, row.Instant), row.Expected) << row.Zone;
    }
}

} // namespace
