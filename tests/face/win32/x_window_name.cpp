// A window's title as the X server holds it, read over the X protocol.
#include "tests/face/win32/x_window_name.h"

#include "tests/face/win32/x_connection.h"

std::optional<std::string> XWindowName(std::uint32_t window) {
    TXConnection connection;
    if (!connection.Open()) {
        return std::nullopt;
    }
    return connection.Name(window);
}
