#include <algorithm>
#include <optional>
#include <string>

#include "common/byte_order.h"
#include "model/macro_area/macro_action_record.h"
#include "model/macro_area/macro_area.h"
#include "model/macro_area/macro_area_layout.h"
#include "presentation/language/language.h"

namespace tessarin {

using namespace macro_area;

namespace {

// The area as far as both the bytes given and its own size field reach.
struct AreaView {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    // How many whole items of itemSize fit from offset on.
    std::size_t ItemsFrom(std::size_t offset, std::size_t itemSize) const {
        return offset < size ? (size - offset) / itemSize : 0;
    }
};

void SetName(MacroBlock& block, std::u16string_view name) {
    std::size_t length = std::min(name.size(), kMaxNameLength);
    std::copy_n(name.data(), length, block.name);
    std::fill(block.name + length, block.name + kMacroNameUnits, u'\0');
}

// Names the area does not carry become the new-macro prefix and the macro's number.
class DefaultNames {
  public:
    std::u16string For(std::size_t index) {
        if (!prefix_) {
            prefix_ = LangText("MACRO_NEW_PREFIX");
        }
        std::string number = std::to_string(index + 1);
        return *prefix_ + std::u16string(number.begin(), number.end());
    }

  private:
    std::optional<std::u16string> prefix_;
};

// Decodes the record at `offset` into `block`; actions and name units that the area cuts off
// are dropped. Returns false when not even the record's head lies inside the area.
bool DecodeRecord(const AreaView& area, std::size_t offset, std::size_t index, MacroBlock& block,
                  MacroActionReader& reader, DefaultNames& defaultNames) {
    if (area.ItemsFrom(offset, kRecordHeaderSize) == 0) {
        return false;
    }
    const std::uint8_t* head = area.data + offset;
    std::size_t actionCount = ReadU16(head + kRecordActionCountOffset);
    std::size_t nameLength = head[kRecordNameLengthOffset];

    std::size_t actionsStart = offset + kRecordHeaderSize;
    std::size_t keptActions =
        std::min({actionCount, kMaxMacroActions, area.ItemsFrom(actionsStart, kActionRecordSize)});
    reader.Read(area.data + actionsStart, keptActions, block.actions);

    std::size_t nameStart = actionsStart + kActionRecordSize * actionCount;
    std::size_t keptUnits = std::min(nameLength, area.ItemsFrom(nameStart, kNameUnitSize));
    std::size_t length = 0;
    for (; length < std::min(keptUnits, kMaxNameLength); ++length) {
        auto unit = static_cast<char16_t>(ReadU16(area.data + nameStart + kNameUnitSize * length));
        if (unit == u'\0') {
            break;
        }
        block.name[length] = unit;
    }
    if (length == 0) {
        SetName(block, defaultNames.For(index));
    } else {
        std::fill(block.name + length, block.name + kMacroNameUnits, u'\0');
    }

    block.loopCount = head[kRecordLoopCountOffset];
    block.reserved0 = 0;
    block.newFlag = 0;
    block.repeatMode = kPlayOnce;
    block.macroId = static_cast<std::uint16_t>(index + 1);
    block.actionCount = static_cast<std::uint16_t>(keptActions);
    block.reserved1 = 0;
    return true;
}

}  // namespace

std::size_t DecodeMacroArea(std::span<const std::uint8_t> area, std::span<MacroBlock> destination) {
    if (area.size() < kMacroAreaHeaderSize ||
        ReadU16(area.data() + kMagicOffset) != kMacroAreaMagic) {
        return 0;
    }
    AreaView view{area.data(),
                  std::min<std::size_t>(area.size(), ReadU16(area.data() + kSizeOffset))};
    std::size_t declaredCount = ReadU16(area.data() + kCountOffset);
    std::size_t firstRecord = kOffsetTableStart + kOffsetEntrySize * declaredCount;
    std::size_t count = std::min(
        {declaredCount, destination.size(), view.ItemsFrom(kOffsetTableStart, kOffsetEntrySize)});

    DefaultNames defaultNames;
    MacroActionReader reader;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t offset = ReadU16(view.data + kOffsetTableStart + kOffsetEntrySize * i);
        // Macros are known by their position: stop at the first record that cannot be read
        // rather than shift the ones after it.
        if (offset < firstRecord ||
            !DecodeRecord(view, offset, i, destination[i], reader, defaultNames)) {
            return i;
        }
    }
    return count;
}

}  // namespace tessarin
