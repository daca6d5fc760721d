#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kbdsim/device_side.h"
#include "kbdsim/uhid_layouts.h"

namespace tessarin::kbdsim {

inline constexpr std::uint16_t kUhidVendor = 0x0C45;
inline constexpr std::uint16_t kUhidProduct = 0x7650;
inline constexpr char kUhidName[] = "Tessarin virtual keyboard";
inline constexpr char kUhidUniq[] = "tessarin-kbdsim";

// The keyboard as uhid devices, one for each interface of the layout. Each descriptor reads
// and writes whole `struct uhid_event`s: an open /dev/uhid, or a test's socket.
class UhidKeyboard : public DeviceSide {
  public:
    // `fds` holds one descriptor for each interface of `layout`; they are made non-blocking
    // and closed at the end.
    UhidKeyboard(const UhidLayout& layout, std::vector<int> fds);
    ~UhidKeyboard() override;
    UhidKeyboard(const UhidKeyboard&) = delete;
    UhidKeyboard& operator=(const UhidKeyboard&) = delete;

    std::vector<int> Descriptors() const override { return fds_; }
    std::optional<SimOutput> ReadEvent(int fd, SimulatorState& state) override;
    void SendAnswer(std::span<const std::uint8_t> answer) override;
    void SendConsumerCode(std::uint16_t code) override;
    // Creates the devices, or destroys them.
    void SetPresent(bool present) override;

  private:
    bool Write(std::size_t interface, const void* event) const;
    void SendInput(std::size_t interface, std::span<const std::uint8_t> data) const;
    SimOutput TakeOutput(const UhidInterface& interface, SimulatorState& state,
                         std::span<const std::uint8_t> data) const;

    const UhidLayout& layout_;
    std::vector<int> fds_;
    bool present_ = false;
};

}  // namespace tessarin::kbdsim
