// A window's title as the X server holds it, read over the X protocol.
#include "tests/face/win32/x_window_name.h"

// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <array>
#include <vector>

namespace {

constexpr int kFirstPort = 6000;
// The X protocol's request number of GetProperty, and the atoms every X server defines the same.
constexpr std::uint8_t kGetProperty = 20;
constexpr std::uint32_t kWmNameAtom = 39;
constexpr std::uint32_t kAnyPropertyType = 0;
// The longest name asked for, in 4-byte units.
constexpr std::uint32_t kLongestName = 1024;
constexpr DWORD kAnswerWithinMs = 5000;

// The display number of DISPLAY (":3", ":3.0", "host:3"); Wine hands the variable on to the program.
std::optional<int> DisplayNumber() {
    std::array<char, 64> value{};
    const DWORD length = GetEnvironmentVariableA("DISPLAY", value.data(), static_cast<DWORD>(value.size()));
    if (length == 0 || length >= value.size()) {
        return std::nullopt;
    }
    const std::string display(value.data(), length);
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 >= display.size()) {
        return std::nullopt;
    }
    int number = 0;
    for (std::size_t i = colon + 1; i < display.size() && display[i] != '.'; ++i) {
        if (display[i] < '0' || display[i] > '9') {
            return std::nullopt;
        }
        number = number * 10 + (display[i] - '0');
    }
    return number;
}

// One connection to the X server, closed with the object.
class TXConnection {
public:
    TXConnection() {
        static const bool started = [] {
            WSADATA winsock;
            return WSAStartup(MAKEWORD(2, 2), &winsock) == 0;
        }();
        if (started) {
            socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        }
    }
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;
    ~TXConnection() {
        if (socket_ != INVALID_SOCKET) {
            closesocket(socket_);
        }
    }

    // Connects to the server of display `number` on this machine and completes the set-up without authorisation
    // (the server lets this machine's clients in).
    bool Open(int number) {
        if (socket_ == INVALID_SOCKET) {
            return false;
        }
        const DWORD wait = kAnswerWithinMs;
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof(wait));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<u_short>(kFirstPort + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            return false;
        }
        // Little-endian byte order, protocol 11.0, no authorisation name or data.
        const std::vector<std::uint8_t> setup{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::array<std::uint8_t, 8> head{};
        if (!Send(setup) || !Receive(head.data(), head.size()) || head[0] != 1) {
            return false;
        }
        // The server's description follows; nothing in it is needed here.
        std::vector<std::uint8_t> description(std::size_t{Read16(&head[6])} * 4);
        return Receive(description.data(), description.size());
    }

    std::optional<std::string> Name(std::uint32_t window) {
        std::vector<std::uint8_t> request{kGetProperty, 0};
        Put16(request, 6); // the request's length in 4-byte units
        for (const std::uint32_t field : {window, kWmNameAtom, kAnyPropertyType, std::uint32_t{0}, kLongestName}) {
            Put32(request, field);
        }
        std::array<std::uint8_t, 32> reply{};
        if (!Send(request) || !Receive(reply.data(), reply.size()) || reply[0] != 1) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> value(std::size_t{Read32(&reply[4])} * 4);
        if (!Receive(value.data(), value.size())) {
            return std::nullopt;
        }
        const std::size_t format = reply[1];
        const std::size_t length = std::size_t{Read32(&reply[16])} * format / 8;
        if (format == 0 || length > value.size()) {
            return std::nullopt;
        }
        return std::string(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
    }

private:
    static void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }

    static void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
        Put16(bytes, static_cast<std::uint16_t>(value));
        Put16(bytes, static_cast<std::uint16_t>(value >> 16));
    }

    static std::uint16_t Read16(const std::uint8_t* bytes) {
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    }

    static std::uint32_t Read32(const std::uint8_t* bytes) {
        return std::uint32_t{Read16(bytes)} | (std::uint32_t{Read16(bytes + 2)} << 16);
    }

    bool Send(const std::vector<std::uint8_t>& bytes) {
        return send(socket_, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0) ==
               static_cast<int>(bytes.size());
    }

    bool Receive(std::uint8_t* into, std::size_t count) {
        while (count > 0) {
            const int got = recv(socket_, reinterpret_cast<char*>(into), static_cast<int>(count), 0);
            if (got <= 0) {
                return false;
            }
            into += got;
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }

    SOCKET socket_ = INVALID_SOCKET;
};

} // namespace

std::optional<std::string> XWindowName(std::uint32_t window) {
    const std::optional<int> number = DisplayNumber();
    TXConnection connection;
    if (!number || !connection.Open(*number)) {
        return std::nullopt;
    }
    return connection.Name(window);
}
