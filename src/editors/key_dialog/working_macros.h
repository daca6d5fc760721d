#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile/profile_image.h"

namespace tessarin {

// The dialog's own copies of the macros, in the order of its macro list. All editing happens
// here; Apply hands them to the model.
class WorkingMacros {
  public:
    // Copies of the stored macros, each with its new flag cleared.
    void Load(std::span<const MacroBlock> stored);
    void Clear() { blocks_.clear(); }

    std::size_t Count() const { return blocks_.size(); }
    bool Empty() const { return blocks_.empty(); }
    MacroBlock& At(std::size_t index) { return blocks_[index]; }
    const MacroBlock& At(std::size_t index) const { return blocks_[index]; }
    std::span<const MacroBlock> Blocks() const { return blocks_; }

    // A new macro (loop count 1, new flag 1, the smallest free id), inserted at `index` (at the
    // end when past it). Returns its index.
    std::size_t Insert(std::size_t index, std::u16string_view name);
    void Remove(std::size_t index);

    // Position of the copy with the id; -1 when none has it.
    int FindById(std::uint16_t macroId) const;
    // The smallest of 1-100 no copy uses; 0 when all are used.
    std::uint16_t FreeId() const;

    // Whether any name begins with `prefix`, ignoring case.
    bool AnyNameStartsWith(std::u16string_view prefix) const;

  private:
    std::vector<MacroBlock> blocks_;
};

// The name cut to what a macro block holds (249 units and the terminator).
void SetMacroName(MacroBlock& block, std::u16string_view name);
std::u16string MacroName(const MacroBlock& block);

}  // namespace tessarin
