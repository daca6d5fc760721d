/*
 * Turns the key data into a 256-row table while compiling, so lookups by slot need no setup at run
 * time. The blocks and listed keys fill their rows first, and the keypad alternates then adjust
 * some of them. Assertions check the ids before the build and the number of filled rows after it,
 * so a misplaced or doubled key stops compilation.
 */
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "model/keys/described_key_rows.h"
#include "model/keys/key_description_table.h"

namespace tessarin::described_keys {

using DescriptionRows = std::array<KeyDescription, kDescribedSlotCount>;

// The row (slot) of a key id from 0x000-0x07F or 0x100-0x17F.
constexpr std::size_t RowOf(KeyId id) {
    // Closes the gap between the two id ranges: 0x07F stays row 127, 0x100 becomes row 128 and
    // 0x17F becomes row 255.
    return id < 0x100 ? id : id - 0x80u;
}

constexpr bool IsDescribableId(KeyId id) {
    return id < 0x80 || (id >= 0x100 && id < 0x180);
}

template <typename Key>
constexpr bool AllDescribable(std::span<const Key> keys) {
    for (const Key& key : keys) {
        if (!IsDescribableId(key.id)) {
            return false;
        }
    }
    return true;
}
// RowOf does not check its argument. Id 0x080, for example, would silently take row 128, which
// belongs to 0x100.
static_assert(AllDescribable<BlockKey>(kLetters) && AllDescribable<BlockKey>(kDigits) &&
              AllDescribable<BlockKey>(kFunctionKeys) && AllDescribable<ListedKey>(kListedKeys) &&
              AllDescribable<KeypadAlternate>(kKeypadAlternates));

constexpr void PutBlock(DescriptionRows& rows, std::span<const BlockKey> keys,
                        ListPosition firstPosition, DeviceKeyCode firstCode) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        KeyDescription& row = rows[RowOf(keys[i].id)];
        row.virtualKey = keys[i].virtualKey;
        row.alternateVirtualKey = keys[i].virtualKey;
        // For F12, index 11 gives position 52 + 11 = 63 and, below, code 0x3A + 11 = 0x45.
        row.listPosition = static_cast<ListPosition>(firstPosition + i);
        row.deviceKeyCode = static_cast<DeviceKeyCode>(firstCode + i);
        row.nameKey = keys[i].nameKey;
    }
}

constexpr DescriptionRows BuildDescriptionRows() {
    DescriptionRows rows{};
    PutBlock(rows, kLetters, 0, 0x04);
    PutBlock(rows, kDigits, 26, 0x1E);
    PutBlock(rows, kFunctionKeys, 52, 0x3A);
    for (const ListedKey& key : kListedKeys) {
        KeyDescription& row = rows[RowOf(key.id)];
        row.virtualKey = key.virtualKey;
        row.alternateVirtualKey = key.virtualKey;
        row.listPosition = key.listPosition;
        row.deviceKeyCode = key.deviceKeyCode;
        row.nameKey = key.nameKey;
    }
    // Must follow the listed keys, whose loop sets both virtual-key fields and would overwrite the
    // alternates.
    for (const KeypadAlternate& alternate : kKeypadAlternates) {
        rows[RowOf(alternate.id)].alternateVirtualKey = alternate.virtualKey;
    }
    return rows;
}

inline constexpr DescriptionRows kRows = BuildDescriptionRows();

constexpr std::size_t CountDescribedRows() {
    std::size_t count = 0;
    for (const KeyDescription& row : kRows) {
        // Keys marked kNotOffered count as described. Two keys in one row count once, which leaves
        // the total short of the table sizes.
        count += row.listPosition != kEmptyListRow ? 1 : 0;
    }
    return count;
}
// No two keys share a row.
static_assert(CountDescribedRows() == std::size(kLetters) + std::size(kDigits) +
                                          std::size(kFunctionKeys) + std::size(kListedKeys));

}  // namespace tessarin::described_keys
