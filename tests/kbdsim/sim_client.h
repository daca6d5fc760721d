#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "pellix/sim/sim_wire.h"

namespace tessarin::testing {

using Report = std::array<std::uint8_t, 64>;

// A command report built here, byte by byte: report number 4, the fields, the payload, and
// the checksum over bytes 3 to 63 at bytes 1 and 2.
Report MakeRequest(std::uint8_t command, std::uint8_t length, std::uint16_t address,
                   std::span<const std::uint8_t> payload = {});

struct SimMessage {
    simwire::Kind kind = simwire::Kind::Report;
    simwire::Collection collection = simwire::Collection::None;
    std::vector<std::uint8_t> payload;
};

// A client of the simulator's socket that speaks the wire messages as the library does.
class SimClient {
  public:
    // Connects and takes the presence message every new client is sent.
    explicit SimClient(const std::filesystem::path& socket);
    ~SimClient();
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // The count the simulator told on connect, or nothing.
    std::optional<std::uint32_t> initialPresence() const { return initialPresence_; }

    bool SendRaw(std::span<const std::uint8_t> packet);
    bool Send(simwire::Kind kind, simwire::Collection collection,
              std::span<const std::uint8_t> payload);
    bool SendReport(const Report& report);
    bool AskPresence();

    // The next message (waits at most 5 s as a safeguard against a hang).
    std::optional<SimMessage> Receive();
    // Sends the report and returns the next message, which should be its answer.
    std::optional<SimMessage> Exchange(const Report& report);
    void Close();

  private:
    int fd_ = -1;
    std::optional<std::uint32_t> initialPresence_;
};

// The count a Presence message carries.
std::optional<std::uint32_t> PresenceCount(const std::optional<SimMessage>& message);

}  // namespace tessarin::testing
