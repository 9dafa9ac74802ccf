// One connection of a test to the X server, spoken over the X protocol.
#include "tests/face/win32/x_connection.h"

#include <array>

namespace {

// Speaks the X11 wire protocol over a blocking TCP socket to read a window's name, intern an atom
// and catch client messages sent to the root window. The constructor starts Winsock and makes the
// socket; Open must succeed before the other calls, because it connects, does the handshake and
// finds root_. Requests are built as byte vectors with Put16 and Put32, and each answer begins
// with a fixed block that Receive fills completely. Name and Atom take the next 32 bytes as their
// reply, so they belong before WatchRootClientMessages, which lets events into the same stream.
constexpr int kFirstPort = 6000;
// The X protocol's request numbers, event codes and masks, and the atoms every X server defines the same.
constexpr std::uint8_t kChangeWindowAttributes = 2;
constexpr std::uint8_t kInternAtom = 16;
constexpr std::uint8_t kGetProperty = 20;
constexpr std::uint8_t kClientMessage = 33;
constexpr std::uint32_t kEventMaskAttribute = 0x800;
constexpr std::uint32_t kSubstructureNotifyMask = 0x80000;
constexpr std::uint32_t kWmNameAtom = 39;
constexpr std::uint32_t kAnyPropertyType = 0;
// The longest name asked for, in 4-byte units.
constexpr std::uint32_t kLongestName = 1024;
constexpr DWORD kAnswerWithinMs = 5000;

// The display number of DISPLAY (":3", ":3.0", "host:3"); Wine hands the variable on to the program.
std::optional<int> DisplayNumber() {
    std::array<char, 64> value{};
    const DWORD length = GetEnvironmentVariableA("DISPLAY", value.data(), static_cast<DWORD>(value.size()));
    // Zero means the variable is missing or empty. For a value too long for the buffer the call
    // returns the size it would need, so that case gives no number either.
    if (length == 0 || length >= value.size()) {
        return std::nullopt;
    }
    const std::string display(value.data(), length);
    // The last colon counts, so colons inside a host part do no harm.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 >= display.size()) {
        return std::nullopt;
    }
    int number = 0;
    // Stops at the dot before the screen number: ":12.0" gives 1, then 1 * 10 + 2 = 12. Any other
    // character that is not a digit gives no number.
    for (std::size_t i = colon + 1; i < display.size() && display[i] != '.'; ++i) {
        if (display[i] < '0' || display[i] > '9') {
            return std::nullopt;
        }
        number = number * 10 + (display[i] - '0');
    }
    return number;
}

// Rounds up to the 4-byte units of the protocol: 5 gives 8 / 4 * 4 = 8, while 8 gives 11 / 4 * 4 =
// 8 and 0 stays 0.
std::size_t Padded(std::size_t length) {
    return (length + 3) / 4 * 4;
}

} // namespace

TXConnection::TXConnection() {
    // Winsock starts once for the process, with the first connection, and later ones reuse the
    // result. After a failed start socket_ stays INVALID_SOCKET, which Open turns into false.
    static const bool started = [] {
        WSADATA winsock;
        return WSAStartup(MAKEWORD(2, 2), &winsock) == 0;
    }();
    if (started) {
        socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    }
}

TXConnection::~TXConnection() {
    if (socket_ != INVALID_SOCKET) {
        closesocket(socket_);
    }
}

bool TXConnection::Open() {
    const std::optional<int> number = DisplayNumber();
    if (socket_ == INVALID_SOCKET || !number) {
        return false;
    }
    const DWORD wait = kAnswerWithinMs;
    // Winsock takes this timeout as a DWORD of milliseconds, and it applies to each recv call.
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof(wait));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(kFirstPort + *number));
    // The host part of DISPLAY is not used; only its number matters, as the port on this machine.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        return false;
    }
    // Little-endian byte order, protocol 11.0, no authorisation name or data.
    const std::vector<std::uint8_t> setup{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<std::uint8_t, 8> head{};
    // A first byte of 1 means the server accepted the client; bytes 6 and 7 then give the size of
    // the rest in 4-byte units.
    if (!Send(setup) || !Receive(head.data(), head.size()) || head[0] != 1) {
        return false;
    }
    std::vector<std::uint8_t> description(std::size_t{Read16(&head[6])} * 4);
    if (!Receive(description.data(), description.size()) || description.size() < 32) {
        return false;
    }
    // The first screen, whose first field is its root window, follows the vendor's name and the pixmap formats.
    const std::size_t screen = 32 + Padded(Read16(&description[16])) + std::size_t{description[21]} * 8;
    // With a 20-byte vendor name and 7 formats the screen starts at 32 + 20 + 56 = 108. A
    // description that ends too early leaves root_ at 0, and then Open still succeeds but
    // WatchRootClientMessages refuses.
    if (screen + 4 <= description.size()) {
        root_ = Read32(&description[screen]);
    }
    return true;
}

std::optional<std::string> TXConnection::Name(std::uint32_t window) {
    std::vector<std::uint8_t> request{kGetProperty, 0};
    Put16(request, 6); // the request's length in 4-byte units
    // Five fields of 4 bytes after the 4-byte header make 24 bytes, the six units declared above.
    // The zero is the offset to read from.
    for (const std::uint32_t field : {window, kWmNameAtom, kAnyPropertyType, std::uint32_t{0}, kLongestName}) {
        Put32(request, field);
    }
    std::array<std::uint8_t, 32> reply{};
    // An X error, such as the one for an unknown window, starts with 0 instead of 1 and is also 32
    // bytes long.
    if (!Send(request) || !Receive(reply.data(), reply.size()) || reply[0] != 1) {
        return std::nullopt;
    }
    // The value comes padded to whole units and is read with its padding, so that the next answer
    // starts at the right byte.
    std::vector<std::uint8_t> value(std::size_t{Read32(&reply[4])} * 4);
    if (!Receive(value.data(), value.size())) {
        return std::nullopt;
    }
    const std::size_t format = reply[1];
    // The reply counts items of `format` bits: 5 items of 8 bits are 5 bytes out of the 8
    // received. A format of 0 means the window has no such property.
    const std::size_t length = std::size_t{Read32(&reply[16])} * format / 8;
    if (format == 0 || length > value.size()) {
        return std::nullopt;
    }
    return std::string(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(length));
}

std::uint32_t TXConnection::Atom(const std::string& name) {
    std::vector<std::uint8_t> request{kInternAtom, 0};
    // Two units of header plus the padded name: 5 characters give 2 + 8 / 4 = 4 units, the 16
    // bytes that the resize below fills up.
    Put16(request, static_cast<std::uint16_t>(2 + Padded(name.size()) / 4));
    Put16(request, static_cast<std::uint16_t>(name.size()));
    Put16(request, 0);
    request.insert(request.end(), name.begin(), name.end());
    request.resize(8 + Padded(name.size()), 0);
    std::array<std::uint8_t, 32> reply{};
    if (!Send(request) || !Receive(reply.data(), reply.size()) || reply[0] != 1) {
        return 0;
    }
    return Read32(&reply[8]);
}

bool TXConnection::WatchRootClientMessages() {
    if (root_ == 0) {
        return false;
    }
    // Client messages for the window manager go to the root window for those who watch its children's changes.
    std::vector<std::uint8_t> request{kChangeWindowAttributes, 0};
    Put16(request, 4);
    for (const std::uint32_t field : {root_, kEventMaskAttribute, kSubstructureNotifyMask}) {
        Put32(request, field);
    }
    // This request has no reply, so true means only that it was sent.
    return Send(request);
}

std::optional<TXClientMessage> TXConnection::NextClientMessage(std::uint32_t window, std::uint32_t type) {
    const DWORD start = GetTickCount();
    std::array<std::uint8_t, 32> event{};
    // The unsigned difference stays right when the tick count wraps around. The loop drops events
    // that do not match, and it also ends when Receive times out.
    while (GetTickCount() - start < kAnswerWithinMs && Receive(event.data(), event.size())) {
        // The top bit marks an event another client sent.
        if ((event[0] & 0x7F) != kClientMessage || Read32(&event[4]) != window || Read32(&event[8]) != type) {
            continue;
        }
        TXClientMessage message{window, type, {}};
        for (std::size_t index = 0; index < 5; ++index) {
            message.Data[index] = Read32(&event[12 + index * 4]);
        }
        return message;
    }
    return std::nullopt;
}

void TXConnection::Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void TXConnection::Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Put16(bytes, static_cast<std::uint16_t>(value));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Low byte first, as the 'l' in the set-up promised: 0x34, 0x12 reads as 0x1234.
std::uint16_t TXConnection::Read16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t TXConnection::Read32(const std::uint8_t* bytes) {
    return std::uint32_t{Read16(bytes)} | (std::uint32_t{Read16(bytes + 2)} << 16);
}

bool TXConnection::Send(const std::vector<std::uint8_t>& bytes) {
    return send(socket_, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0) ==
           static_cast<int>(bytes.size());
}

// TCP may hand over an answer in pieces, so this reads on until `count` bytes are there. A count
// of 0 succeeds without touching the socket, which an empty property value relies on.
bool TXConnection::Receive(std::uint8_t* into, std::size_t count) {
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
