#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "model/keys/key_identity.h"
#include "model/profile/profile_image.h"

namespace tessarin {

inline constexpr std::size_t kKeyPositionCount = 126;
using DeviceKeyTable = std::array<DeviceKeyRecord, kKeyPositionCount>;

// The default key table the system starts with, before a keyboard has told its own.
const DeviceKeyTable& StartupDefaultKeyTable();

// The record written into the keyboard for one key position: the key the default record
// describes, assigned as the image's entry at `layer` says. `macros` is the macro list whose
// positions type-4 entries refer to. The default record stays where it names no key, for a
// layer outside the keyboard's profiles (0-2), for a type the image does not define and for a
// media index outside the media table. A macro id that no macro has gives the first macro.
DeviceKeyRecord EncodeKeyPosition(DeviceKeyRecord defaultRecord, const ProfileImage& image,
                                  std::size_t layer, std::span<const MacroBlock> macros);

// A whole keyboard key table for one layer.
DeviceKeyTable EncodeKeyTable(const DeviceKeyTable& defaults, const ProfileImage& image,
                              std::size_t layer, std::span<const MacroBlock> macros);

}  // namespace tessarin
