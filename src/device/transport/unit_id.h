#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pellix/include/pellix.h"

namespace tessarin {

// Every byte value 0-255 exactly once.
extern const std::array<std::uint8_t, 256> kUnitIdTable;

// `start` plus kUnitIdTable[b] for every byte b, in 32 bits with wrap-around.
std::uint32_t ComputeUnitId(std::uint32_t start, const std::uint8_t* bytes, std::size_t count);

// The 32-bit reference a request identity carries for its callback: the low 32 bits of the
// function's address, 0 for none.
std::uint32_t CallbackReference(RequestCallback callback);

// The UnitId of a request: over the selector's 16 bytes, the callback reference and the tag
// (little-endian), then the request's data.
std::uint32_t RequestUnitId(const DeviceSelector& selector, RequestCallback callback,
                            std::uint32_t tag, std::span<const std::uint8_t> data = {});

}  // namespace tessarin
