// The local wall-clock time of an instant with its offset from UTC, as a reader of a record wants it.
#pragma once

#include <chrono>
#include <string>

// The local calendar fields of an instant, to the second, and how far the local clock is ahead of UTC then.
struct TLocalClockFields {
    int Year = 1970;
    unsigned Month = 1;
    unsigned Day = 1;
    unsigned Hour = 0;
    unsigned Minute = 0;
    unsigned Second = 0;
    // Negative west of Greenwich; the zone's daylight saving at the instant included.
    int OffsetMinutes = 0;
};

// The local fields of `instant` through the system's own time-zone rules.
TLocalClockFields LocalClockFieldsAt(std::chrono::system_clock::time_point instant);

// ISO 8601 with the offset: "2026-12-18T11:29:10+01:00"; a zone at UTC is "+00:00", so every stamp has one form.
std::string IsoLocalTime(const TLocalClockFields& fields);
