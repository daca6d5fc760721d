/*
 * Gives callers outside described_keys.h the table built at compile time.
 */
#include "model/keys/key_description_table.h"

#include "model/keys/described_keys.h"

namespace tessarin {

const std::array<KeyDescription, kDescribedSlotCount>& KeyDescriptionTable() {
    return described_keys::kRows;
}

}  // namespace tessarin
