// The local wall clock through the Windows time-zone rules, with the zone as a seam for tests.
#pragma once

#include "service/local_time_stamp.h"

#include <chrono>
#include <windows.h>

// The wall-clock date and time of `instant` in `zone` as a date-time value, with millisecond resolution.
double LocalDateTimeInZone(const TIME_ZONE_INFORMATION& zone, std::chrono::system_clock::time_point instant);

// The local fields of `instant` in `zone`, with the zone's offset from UTC at that instant.
TLocalClockFields LocalClockFieldsInZone(const TIME_ZONE_INFORMATION& zone,
                                         std::chrono::system_clock::time_point instant);
