// The local wall clock through the Windows time-zone rules, with the zone as a seam for tests.
#pragma once

#include <chrono>
#include <windows.h>

// The wall-clock date and time of `instant` in `zone` as a date-time value, with millisecond resolution.
double LocalDateTimeInZone(const TIME_ZONE_INFORMATION& zone, std::chrono::system_clock::time_point instant);
