// Local wall-clock time as text; the thread-safe conversion because the server answers on several threads
// (localtime_s on Windows, where the C library has no localtime_r).
#include "tools/demo-service/local_time.h"

#include <array>

std::string FormatLocalTime(std::time_t when, const char* format) {
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &when);
#else
    localtime_r(&when, &parts);
#endif
    std::array<char, 64> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &parts);
    return std::string(buffer.data(), length);
}
