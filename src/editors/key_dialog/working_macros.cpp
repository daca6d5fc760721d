/*
 * Keeps an ordered list of macro blocks that can be edited apart from the stored ones. Load
 * replaces the whole list with copies; Insert and Remove then shift the blocks behind the place
 * they touch, so a position is good only until the next such call, while a block's id moves with
 * it. FindById turns an id back into the current position. The two name functions convert between
 * strings and the fixed, zero-terminated field in a block.
 */
#include "editors/key_dialog/working_macros.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace tessarin {

void WorkingMacros::Load(std::span<const MacroBlock> stored) {
    blocks_.assign(stored.begin(), stored.end());
    for (MacroBlock& block : blocks_) {
        block.newFlag = 0;
    }
}

std::size_t WorkingMacros::Insert(std::size_t index, std::u16string_view name) {
    MacroBlock block;
    std::memset(&block, 0, sizeof block);
    SetMacroName(block, name);
    block.loopCount = 1;
    block.newFlag = 1;
    block.repeatMode = kPlayOnce;
    block.macroId = FreeId();
    // An index past the end is clamped to it: with 3 blocks, 7 becomes 3, and 3 is what the caller
    // gets back.
    const std::size_t at = std::min(index, blocks_.size());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), block);
    return at;
}

void WorkingMacros::Remove(std::size_t index) {
    if (index < blocks_.size()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

int WorkingMacros::FindById(std::uint16_t macroId) const {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i].macroId == macroId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::uint16_t WorkingMacros::FreeId() const {
    // One extra element lets an id index the array directly; ids outside 1 to kMaxMacros are
    // skipped, which keeps the index in range. With 1, 2 and 4 in use the result is 3.
    std::array<bool, kMaxMacros + 1> used{};
    for (const MacroBlock& block : blocks_) {
        if (block.macroId >= 1 && block.macroId <= kMaxMacros) {
            used[block.macroId] = true;
        }
    }
    for (std::uint16_t id = 1; id <= kMaxMacros; ++id) {
        if (!used[id]) {
            return id;
        }
    }
    return 0;
}

bool WorkingMacros::AnyNameStartsWith(std::u16string_view prefix) const {
    const QString wanted = QString::fromStdU16String(std::u16string(prefix));
    return std::any_of(blocks_.begin(), blocks_.end(), [&wanted](const MacroBlock& block) {
        return QString::fromStdU16String(MacroName(block)).startsWith(wanted, Qt::CaseInsensitive);
    });
}

void SetMacroName(MacroBlock& block, std::u16string_view name) {
    // Zeroing the whole field first terminates the name and leaves nothing of a longer earlier one
    // behind it.
    std::fill(std::begin(block.name), std::end(block.name), u'\0');
    std::size_t length = std::min(name.size(), kMacroNameUnits - 1);
    // A surrogate pair is never cut in half.
    if (length > 0 && length < name.size() && name[length - 1] >= 0xD800 &&
        name[length - 1] <= 0xDBFF) {
        --length;
    }
    std::copy_n(name.begin(), length, block.name);
}

std::u16string MacroName(const MacroBlock& block) {
    // Without a terminator the search stops at the end of the array, so the read never leaves the
    // field.
    const auto* end = std::find(std::begin(block.name), std::end(block.name), u'\0');
    return std::u16string(std::begin(block.name), end);
}

}  // namespace tessarin
