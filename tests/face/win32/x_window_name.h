// A window's title as the X server that Wine draws on holds it, read over the X protocol itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The name (WM_NAME, the title a window manager shows) of X window `window` on the X server that the environment's
// DISPLAY names, read through a connection of its own to that server's TCP port on this machine (6000 plus the
// display number): what the server holds, untouched by Wine's own connections and by any message queue. No value
// when the server cannot be asked or the window has no name.
std::optional<std::string> XWindowName(std::uint32_t window);
