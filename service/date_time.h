// Date-time values (days since 1899-12-30 00:00, the fraction being the time of day) from calendar fields.
#pragma once

// The date-time value of a date of the proleptic Gregorian calendar and a time of that day in milliseconds.
double DateTimeFromFields(int year, unsigned month, unsigned day, long long millisecondOfDay);
