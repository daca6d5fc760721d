#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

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
    // ("s", "su"); the reply's body and its signature.
    bool CallBus(std::string_view member, std::string_view signature,
                 const std::vector<std::string>& strings, std::uint32_t number,
                 std::vector<std::uint8_t>& body, std::string& replySignature, std::string& error);
    void Close();

    int fd_ = -1;
    std::uint32_t serial_ = 0;
};

// The session bus's address: $DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when that
// socket exists; empty when neither.
std::string SessionBusAddress();

}  // namespace tessarin
