/*
 * Asks a local X server whether a system tray is running, by writing the few protocol messages
 * needed straight to its socket. FindX11Tray parses the display name, connects, sends the setup
 * with a cookie if one is found, and then makes two requests: one turns the selection name into an
 * atom, the next asks who owns that atom. Requests and replies share one byte stream, so each
 * answer must be read before the next step. Numbers to the server are little-endian, while the
 * Xauthority file is big-endian.
 */
#include "platform/health/x11_tray.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/system/environment.h"

namespace tessarin {
namespace {

// Limits each single wait for the socket, not the whole exchange.
constexpr int kX11AnswerTimeoutMs = 3000;
constexpr std::uint16_t kFamilyLocal = 256;
constexpr std::uint16_t kFamilyWild = 65535;
constexpr std::string_view kCookieName = "MIT-MAGIC-COOKIE-1";
constexpr std::uint8_t kInternAtom = 16;
constexpr std::uint8_t kGetSelectionOwner = 23;

struct DisplayName {
    std::string number;
    std::string screen = "0";
};

// ":N", ":N.S" or "unix:N[.S]"; nothing for a display on another host.
std::optional<DisplayName> ParseDisplay(std::string_view display) {
    if (display.starts_with("unix:")) {
        // Keeps the colon, so "unix:1.2" becomes ":1.2" and both spellings share the code below.
        display.remove_prefix(4);
    }
    if (!display.starts_with(':')) {
        return std::nullopt;
    }
    display.remove_prefix(1);
    DisplayName name;
    const std::size_t dot = display.find('.');
    name.number = std::string(display.substr(0, dot));
    if (dot != std::string_view::npos) {
        name.screen = std::string(display.substr(dot + 1));
    }
    // The number becomes part of a socket path and the screen part of a selection name, so both
    // must be plain digits; ":", ":0." and ":a" are rejected.
    auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(name.number) || !digits(name.screen)) {
        return std::nullopt;
    }
    return name;
}

// The cookie for the display in an Xauthority file, empty when it has none.
std::string FindCookie(const std::filesystem::path& file, const std::string& number) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Zero-filled and passed one byte short, so the name stays terminated even if it is cut off.
    std::array<char, 256> host{};
    ::gethostname(host.data(), host.size() - 1);
    std::size_t at = 0;
    // Both readers keep `at` within the file, so the subtraction cannot wrap below zero. The high
    // byte comes first: bytes 1 and 0 give 256, the local family.
    auto u16 = [&](std::uint16_t& value) {
        if (bytes.size() - at < 2) {
            return false;
        }
        value = static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
        at += 2;
        return true;
    };
    auto field = [&](std::string& text) {
        std::uint16_t size = 0;
        if (!u16(size) || bytes.size() - at < size) {
            return false;
        }
        text.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        return true;
    };
    for (;;) {
        std::uint16_t family = 0;
        std::string address, entryNumber, name, data;
        // An entry is a family and four length-prefixed fields, read in file order. The end of the
        // file and a truncated entry both stop here and count as no cookie.
        if (!u16(family) || !field(address) || !field(entryNumber) || !field(name) ||
            !field(data)) {
            return {};
        }
        const bool thisHost =
            family == kFamilyWild || (family == kFamilyLocal && address == host.data());
        // An entry without a display number fits every display. The first match wins, so later
        // entries are not looked at.
        if (thisHost && (entryNumber.empty() || entryNumber == number) && name == kCookieName) {
            return data;
        }
    }
}

// True also when the socket has an error or was closed by the other side; the send or receive that
// follows then reports it. False after a timeout or a failed poll.
bool Wait(int fd, short events) {
    pollfd watched{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, kX11AnswerTimeoutMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready > 0;
    }
}

bool Send(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!Wait(fd, POLLOUT)) {
            return false;
        }
        // MSG_NOSIGNAL turns a closed connection into an error return; otherwise SIGPIPE could end
        // the process. A short send is normal, and the loop continues from `sent`.
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// Replaces `bytes` with exactly `size` bytes or fails; a connection closed early is a failure.
// Size 0 succeeds without touching the socket.
bool Receive(int fd, std::vector<std::uint8_t>& bytes, std::size_t size) {
    bytes.resize(size);
    std::size_t received = 0;
    while (received < size) {
        if (!Wait(fd, POLLIN)) {
            return false;
        }
        const ssize_t count = ::recv(fd, bytes.data() + received, size - received, 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        received += static_cast<std::size_t>(count);
    }
    return true;
}

void Put16(std::vector<std::uint8_t>& bytes, std::size_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Pads the whole buffer to a multiple of four, not just the text, so this is right only when the
// buffer was already aligned before the call. The 12-byte setup and 8-byte request heads are.
void PutPadded(std::vector<std::uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    while (bytes.size() % 4 != 0) {
        bytes.push_back(0);
    }
}

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Tries the socket file first, then the abstract socket of the same name. The caller owns the
// returned descriptor; -1 means neither answered.
int Connect(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    for (const bool abstract : {false, true}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        // For the abstract name the first byte stays zero from the initialization. The length
        // below covers just the name, because trailing zeros would count as part of an abstract
        // name.
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
            return fd;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return -1;
}

// The reply to the last request: replies are 32 bytes and more; events (and errors, which
// end the exchange) come in between.
std::optional<std::vector<std::uint8_t>> Reply(int fd) {
    std::vector<std::uint8_t> bytes;
    for (;;) {
        // The 32 bytes are the full reply to both requests made here; a request with a longer
        // reply would leave its remainder in the stream to be misread as the next message.
        if (!Receive(fd, bytes, 32)) {
            return std::nullopt;
        }
        if (bytes[0] == 0) {
            return std::nullopt;
        }
        if (bytes[0] == 1) {
            return bytes;
        }
    }
}

}  // namespace

// `reached` turns true once the setup is accepted. If a later request fails, the result is reached
// without a tray and with no error text.
X11Tray FindX11Tray(std::string_view display, const std::filesystem::path& xauthority) {
    X11Tray result;
    const std::optional<DisplayName> name = ParseDisplay(display);
    if (!name) {
        result.error = "the display " + std::string(display) + " is not a local one";
        return result;
    }
    const int fd = Connect(name->number);
    if (fd < 0) {
        result.error = "no X server at /tmp/.X11-unix/X" + name->number;
        return result;
    }
    const std::string cookie = FindCookie(xauthority, name->number);
    // The 'l' announces little-endian order, which Put16 and Get32 rely on; 11 and 0 are the
    // protocol version. Without a cookie both lengths are zero and the server decides whether to
    // admit the client.
    std::vector<std::uint8_t> setup = {'l', 0};
    Put16(setup, 11);
    Put16(setup, 0);
    Put16(setup, cookie.empty() ? 0 : kCookieName.size());
    Put16(setup, cookie.size());
    Put16(setup, 0);
    if (!cookie.empty()) {
        PutPadded(setup, kCookieName);
        PutPadded(setup, cookie);
    }
    std::vector<std::uint8_t> answer;
    if (!Send(fd, setup) || !Receive(fd, answer, 8)) {
        ::close(fd);
        result.error = "the X server on " + std::string(display) + " did not answer";
        return result;
    }
    // The length counts units of four bytes: 2 and 1 in these bytes give 258 units, or 1032 bytes.
    // They must be read even though unused, or the first reply would be looked for in the middle
    // of them.
    const std::size_t extra = static_cast<std::size_t>(answer[6] | answer[7] << 8) * 4;
    std::vector<std::uint8_t> rest;
    if (!Receive(fd, rest, extra) || answer[0] != 1) {
        ::close(fd);
        result.error = "the X server on " + std::string(display) + " refused the connection";
        return result;
    }
    result.reached = true;

    const std::string selection = "_NET_SYSTEM_TRAY_S" + name->screen;
    // The 1 asks for the atom only if it already exists. Zero then means that no client has used
    // the name, so there can be no owner and the second request is skipped.
    std::vector<std::uint8_t> intern = {kInternAtom, 1};
    // Request lengths count four-byte units including the head. For screen 0 the name has 19
    // characters, padded to 20: 2 + 5 = 7 units, or 28 bytes.
    Put16(intern, 2 + (selection.size() + 3) / 4);
    Put16(intern, selection.size());
    Put16(intern, 0);
    PutPadded(intern, selection);
    std::optional<std::vector<std::uint8_t>> atomReply;
    if (Send(fd, intern)) {
        atomReply = Reply(fd);
    }
    const std::uint32_t atom = atomReply ? Get32(*atomReply, 8) : 0;
    if (atom != 0) {
        std::vector<std::uint8_t> owner = {kGetSelectionOwner, 0};
        Put16(owner, 2);
        for (int shift = 0; shift < 32; shift += 8) {
            owner.push_back(static_cast<std::uint8_t>(atom >> shift));
        }
        std::optional<std::vector<std::uint8_t>> ownerReply;
        if (Send(fd, owner)) {
            ownerReply = Reply(fd);
        }
        // Both replies carry their value at byte 8; an owner of zero means that nobody holds the
        // selection.
        result.tray = ownerReply && Get32(*ownerReply, 8) != 0;
    }
    ::close(fd);
    return result;
}

std::filesystem::path DefaultXauthorityFile() {
    if (auto file = EnvironmentValue("XAUTHORITY")) {
        return *file;
    }
    return HomeFolder() / ".Xauthority";
}

}  // namespace tessarin
