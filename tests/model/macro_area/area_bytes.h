/*
 * Builds macro areas byte by byte, so that tests can state the exact layout without going through
 * the encoder. The calls chain in the order of the layout: header, offset table written with U16,
 * then for each macro its record head, actions and name. Nothing is checked against what was
 * announced, which lets a test write areas whose counts, offsets or sizes do not match.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/profile/profile_image.h"

namespace tessarin::testing {

// Little-endian bytes of a macro area, written field by field.
class AreaBytes {
  public:
    AreaBytes& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    AreaBytes& U16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    // The header takes 16 bytes: four 16-bit fields and eight zero bytes.
    AreaBytes& Header(std::uint16_t size, std::uint16_t count, std::uint16_t namesFlag) {
        U16(0x55AA).U16(size).U16(count).U16(namesFlag);
        bytes_.insert(bytes_.end(), 8, 0);
        return *this;
    }
    AreaBytes& Record(std::uint16_t actionCount, std::uint8_t loopCount, std::uint8_t nameLength) {
        return U16(actionCount).U8(loopCount).U8(nameLength);
    }
    // word 0: delay units, class, press bit; then sub-class and code.
    AreaBytes& Action(std::uint16_t units, std::uint8_t deviceClass, bool press,
                      std::uint8_t subClass, std::uint8_t code) {
        // For 5 units, class 2 and a press this is 0x0005 | 0x2000 | 0x8000 = 0xA005, stored as 05
        // A0. Units above 4095 would run into the class bits.
        auto word = static_cast<std::uint16_t>(units | (deviceClass << 12) | (press ? 0x8000 : 0));
        return U16(word).U8(subClass).U8(code);
    }
    AreaBytes& Name(std::u16string_view name) {
        for (char16_t unit : name) {
            U16(unit);
        }
        return *this;
    }
    AreaBytes& Fill(std::size_t count, std::uint8_t value) {
        bytes_.insert(bytes_.end(), count, value);
        return *this;
    }
    // Patches the area size field to the length written so far.
    AreaBytes& SizeToLength() {
        // Needs the header to be there already, and has to come last, since bytes added later are
        // not counted.
        bytes_[2] = static_cast<std::uint8_t>(bytes_.size());
        bytes_[3] = static_cast<std::uint8_t>(bytes_.size() >> 8);
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

inline std::vector<MacroBlock> ZeroBlocks(std::size_t count) {
    return std::vector<MacroBlock>(count);
}

inline void SetBlockName(MacroBlock& block, std::u16string_view name) {
    // Clearing the whole array first removes an older, longer name and leaves a zero after the new
    // one. The name must fit the array, as the copy has no limit of its own.
    std::fill(std::begin(block.name), std::end(block.name), u'\0');
    std::copy(name.begin(), name.end(), block.name);
}

}  // namespace tessarin::testing
