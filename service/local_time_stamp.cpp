// The local wall-clock time with its UTC offset, written as ISO 8601.
#include "service/local_time_stamp.h"

#include <cstdio>
#include <cstdlib>

std::string IsoLocalTime(const TLocalClockFields& fields) {
    const int offset = std::abs(fields.OffsetMinutes);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02uT%02u:%02u:%02u%c%02d:%02d", fields.Year, fields.Month,
                  fields.Day, fields.Hour, fields.Minute, fields.Second, fields.OffsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return stamp;
}
