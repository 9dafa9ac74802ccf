// Local wall-clock time as text, for the replies and the request log of the demo service.
#pragma once

#include <ctime>
#include <string>

// Formats `when` in local time with a strftime format.
std::string FormatLocalTime(std::time_t when, const char* format);
