#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/keys/key_identity.h"
#include "model/profile/profile_image.h"

namespace tessarin {

// One macro action as the keyboard's macro area stores it, a little-endian 32-bit value:
// bits 0-11 the delay in 10 ms units, 12-14 the class, 15 set for a press, 16-23 the
// sub-class, 24-31 the code.
inline constexpr std::uint32_t kDelayUnitMs = 10;
inline constexpr std::uint32_t kMaxDelayUnits = 0x0FFF;

// The class, sub-class and code an action of that key carries.
DeviceKeyRecord ActionRecordFromKeyId(KeyId id);

// Writes `count` actions as consecutive records. Delays too long for the field are kept at
// the longest one it holds, never wrapped.
void WriteMacroActions(const MacroAction* actions, std::size_t count, std::uint8_t* out);

// Reads the actions of one area, remembering the key id of each record it has met: macros
// repeat a few keys.
class MacroActionReader {
  public:
    MacroActionReader();
    // Reads `count` (at most 2,000) consecutive records.
    void Read(const std::uint8_t* in, std::size_t count, MacroAction* out);

  private:
    static constexpr std::size_t kCacheSize = std::size_t{1} << 10;

    // record: class in bits 0-2, sub-class in 3-10, code in 11-18.
    KeyId KeyIdOf(std::uint32_t record);

    struct CachedKey {
        std::uint32_t record;
        KeyId keyId;
    };
    std::array<CachedKey, kCacheSize> cache_;
    std::array<std::uint32_t, kMaxMacroActions> records_;
};

}  // namespace tessarin
