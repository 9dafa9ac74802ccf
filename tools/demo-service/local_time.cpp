// Local wall-clock time as text; localtime_r because the server answers on several threads.
#include "tools/demo-service/local_time.h"

#include <array>

std::string FormatLocalTime(std::time_t when, const char* format) {
    std::tm parts{};
    localtime_r(&when, &parts);
    std::array<char, 64> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &parts);
    return std::string(buffer.data(), length);
}
