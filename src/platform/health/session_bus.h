#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// One message on the bus (little-endian only): the header fields this client knows and the
// body, marshalled by the caller.
struct BusMessage {
    std::uint8_t type = 0;  // 1 method call, 2 method return, 3 error, 4 signal
    std::uint32_t serial = 0;
    std::string path;
    std::string interface;
    std::string member;
    std::string errorName;
    std::uint32_t replySerial = 0;
    std::string destination;
    std::string sender;
    std::string signature;  // of the body
    std::vector<std::uint8_t> body;

    friend bool operator==(const BusMessage&, const BusMessage&) = default;
};

// The fixed start of every message, which tells the length of the rest.
inline constexpr std::size_t kBusMessageHeadSize = 16;

// The message as sent: the header fields in the order of their codes, empty ones left out.
std::vector<std::uint8_t> FormatBusMessage(const BusMessage& message);
// The length of the whole message that starts with `head`; nothing with a reason when it is
// in big-endian order or larger than this client reads.
std::optional<std::size_t> BusMessageLength(std::span<const std::uint8_t, kBusMessageHeadSize> head,
                                            std::string& error);
// One whole message, exactly as long as its head says; nothing with a reason when malformed.
// Header fields of other codes are skipped.
std::optional<BusMessage> ParseBusMessage(std::span<const std::uint8_t> bytes, std::string& error);
// The one value of a reply whose body signature is `signature` ("b" or "u"); nothing when
// the reply holds something else.
std::optional<std::uint32_t> BusReplyNumber(const BusMessage& reply, std::string_view signature);

// A small client of a D-Bus message bus over its Unix socket: authenticates as the user
// (EXTERNAL), says Hello, and calls the bus's own methods. Enough to ask who owns a name.
class SessionBus {
  public:
    SessionBus() = default;
    ~SessionBus();
    SessionBus(SessionBus&& other) noexcept;
    SessionBus& operator=(SessionBus&& other) noexcept;
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Connects to the first address of a bus address list ("unix:path=...",
    // "unix:abstract=..."; entries separated by ';') that answers. False with a reason.
    bool Connect(std::string_view addresses, std::string& error);
    bool IsConnected() const { return fd_ >= 0; }

    // org.freedesktop.DBus.NameHasOwner; nothing with a reason when the bus did not answer.
    std::optional<bool> NameHasOwner(std::string_view name, std::string& error);
    // org.freedesktop.DBus.RequestName without flags; the bus's answer code (1 = now the
    // primary owner) or nothing with a reason.
    std::optional<std::uint32_t> RequestName(std::string_view name, std::string& error);

  private:
    bool ConnectOne(std::string_view address, std::string& error);
    // Calls a method of the bus with string and unsigned arguments as the signature says
    // ("s", "su"); the reply.
    bool CallBus(std::string_view member, std::string_view signature,
                 const std::vector<std::string>& strings, std::uint32_t number, BusMessage& reply,
                 std::string& error);
    void Close();

    int fd_ = -1;
    std::uint32_t serial_ = 0;
};

// The session bus's address: $DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that
// socket exists; empty when neither.
std::string SessionBusAddress();

}  // namespace tessarin
