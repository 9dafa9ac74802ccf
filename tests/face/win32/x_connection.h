// One connection of a test to the X server that Wine draws on, spoken over the X protocol itself.
#pragma once

// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A client message the X server delivered: an X window asks the window manager for something.
struct TXClientMessage {
    std::uint32_t Window = 0;
    std::uint32_t Type = 0;
    std::uint32_t Data[5] = {};
};

// One connection to the X server of the environment's DISPLAY, through its TCP port on this machine (6000 plus the
// display number), closed with the object: what the server holds, untouched by Wine's own connections and by any
// message queue. Every answer waits five seconds at most.
class TXConnection {
public:
    TXConnection();
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;
    ~TXConnection();

    // Connects to the server and completes the set-up without authorisation (the server lets this machine's clients
    // in); false when it cannot.
    bool Open();

    // The name (WM_NAME) of X window `window`; no value when it has none or the server cannot be asked.
    std::optional<std::string> Name(std::uint32_t window);

    // The atom of `name`, made when missing; 0 when the server cannot be asked.
    std::uint32_t Atom(const std::string& name);

    // Asks for the client messages sent to the root window for its window manager from now on.
    bool WatchRootClientMessages();

    // The next client message of type `type` about X window `window` that reaches the root window; none within five
    // seconds.
    std::optional<TXClientMessage> NextClientMessage(std::uint32_t window, std::uint32_t type);

private:
    static void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value);
    static void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value);
    static std::uint16_t Read16(const std::uint8_t* bytes);
    static std::uint32_t Read32(const std::uint8_t* bytes);
    bool Send(const std::vector<std::uint8_t>& bytes);
    bool Receive(std::uint8_t* into, std::size_t count);

    SOCKET socket_ = INVALID_SOCKET;
    std::uint32_t root_ = 0;
};
