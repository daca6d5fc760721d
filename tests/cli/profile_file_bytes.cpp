/*
 * Builds profile files in memory as little-endian bytes. The setters write into a fixed image of
 * header, settings and entries, or collect macro blocks and string bytes, which Build joins as
 * image, macros, strings and zero tail. Build works on a copy and fills in sizes, counts and
 * checksum itself, so it can be called again after more changes. Callers must keep layers, slots
 * and offsets in range.
 */
#include "profile_file_bytes.h"

namespace tessarin::testing {
namespace {

// 64 bytes of header and settings, then 4 layers of 512 entries of 16 bytes: 64 + 32,768.
constexpr std::size_t kImageSize = 32832;
// A head of 512 bytes, then room for 2,000 actions of 8 bytes.
constexpr std::size_t kMacroSize = 16512;

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

std::size_t EntryOffset(std::size_t layer, std::size_t slot) {
    // Layer 1, slot 4 is entry 516 and starts at 64 + 516 * 16 = 8,320.
    return 64 + (layer * 512 + slot) * 16;
}

}  // namespace

ProfileFileBytes::ProfileFileBytes() : image_(kImageSize, 0) {
    const std::uint8_t settings[32] = {0x4B, 0x48, 0x20, 0x00, 0x20, 0x80, 0x00, 0x00,
                                       0x04, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
                                       0x45, 0x0C, 0x50, 0x76, 0x4F, 0x1C, 0x0E, 0x00};
    std::copy(std::begin(settings), std::end(settings), image_.begin() + 32);
    for (std::uint32_t g = 0; g < 9; ++g) {
        // Codes run in step with the slots: 256 to 264 get 0x0301 to 0x0309, and 265 to 273 get
        // 0x1301 to 0x1309. The + 2 skips the entry's type, which stays 0.
        Put16(image_, EntryOffset(0, 256 + g) + 2, 0x0301 + g);
        Put16(image_, EntryOffset(0, 265 + g) + 2, 0x1301 + g);
    }
}

void ProfileFileBytes::SetHeaderReserved(std::uint32_t first, std::uint32_t second,
                                         std::uint16_t third) {
    // Bytes 20 to 29 lie between the fields Build fills in, so they reach the file as set here and
    // count in its checksum.
    Put32(image_, 20, first);
    Put32(image_, 24, second);
    Put16(image_, 28, third);
}

void ProfileFileBytes::SetSettingsByte(std::size_t offset, std::uint8_t value) {
    image_[32 + offset] = value;
}

void ProfileFileBytes::SetEntry(std::size_t layer, std::size_t slot, std::uint16_t type,
                                std::uint16_t code, std::uint32_t parameter,
                                std::uint32_t reserved0, std::uint32_t reserved1) {
    const std::size_t at = EntryOffset(layer, slot);
    Put16(image_, at, type);
    Put16(image_, at + 2, code);
    Put32(image_, at + 4, parameter);
    Put32(image_, at + 8, reserved0);
    Put32(image_, at + 12, reserved1);
}

void ProfileFileBytes::SetStringEntry(std::size_t layer, std::size_t slot, std::uint16_t type,
                                      const std::u16string& text) {
    // The parameter is the string's byte offset in the pool, so it must be taken before the text
    // is appended. In RichProfile the first string has 25 units and fills 52 bytes with its
    // terminator, so the second starts at 52.
    SetEntry(layer, slot, type, 0, static_cast<std::uint32_t>(pool_.size()));
    for (const char16_t unit : text) {
        pool_.push_back(static_cast<std::uint8_t>(unit));
        pool_.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    pool_.push_back(0);
    pool_.push_back(0);
}

void ProfileFileBytes::AddMacro(const Macro& macro) {
    std::vector<std::uint8_t> block(kMacroSize, 0);
    // The name, its terminator and afterName share the 500 bytes before the loop count, so
    // together they must fit in 250 units.
    std::size_t unit = 0;
    for (const char16_t c : macro.name) {
        Put16(block, 2 * unit++, c);
    }
    ++unit;  // the terminator
    for (const char16_t c : macro.afterName) {
        Put16(block, 2 * unit++, c);
    }
    block[500] = macro.loopCount;
    block[501] = macro.reserved0;
    Put16(block, 502, macro.newFlag);
    Put16(block, 504, macro.repeatMode);
    Put16(block, 506, macro.macroId);
    Put16(block, 508, static_cast<std::uint32_t>(macro.actions.size()));
    Put16(block, 510, macro.reserved1);
    auto putAction = [&](std::size_t slot, const Action& action) {
        Put32(block, 512 + 8 * slot, action.delay);
        Put16(block, 516 + 8 * slot, action.keyId);
        Put16(block, 518 + 8 * slot, action.release);
    };
    for (std::size_t i = 0; i < macro.actions.size(); ++i) {
        putAction(i, macro.actions[i]);
    }
    // Stale slots are written like actions but are not in the count at 508.
    for (const auto& [slot, action] : macro.staleSlots) {
        putAction(slot, action);
    }
    macros_.push_back(std::move(block));
}

std::vector<std::uint8_t> ProfileFileBytes::Build() const {
    std::vector<std::uint8_t> file = image_;
    const std::size_t poolSize = pool_.size() + poolTail_;
    // magic, header size, version, sub-version, total size, entry count, counts, flag 0
    Put16(file, 0, 0x4446);
    Put16(file, 2, 32);
    Put16(file, 4, 3);
    Put16(file, 6, 1);
    Put32(file, 8, static_cast<std::uint32_t>(kImageSize + macros_.size() * kMacroSize + poolSize));
    Put16(file, 12, 2048);
    Put16(file, 14, static_cast<std::uint32_t>(macros_.size()));
    Put32(file, 16, static_cast<std::uint32_t>(poolSize));
    file[30] = 0;
    std::uint8_t sum = 0;
    // Sums bytes 0 to 30 modulo 256. This has to follow every other header write, or the stored
    // checksum would not match.
    for (std::size_t i = 0; i < 31; ++i) {
        sum = static_cast<std::uint8_t>(sum + file[i]);
    }
    file[31] = sum;
    for (const auto& block : macros_) {
        file.insert(file.end(), block.begin(), block.end());
    }
    file.insert(file.end(), pool_.begin(), pool_.end());
    file.resize(file.size() + poolTail_, 0);
    return file;
}

ProfileFileBytes RichProfile() {
    ProfileFileBytes file;
    file.SetHeaderReserved(0x11223344, 0x55667788, 0x99AA);
    for (std::size_t i = 24; i < 32; ++i) {
        file.SetSettingsByte(i, static_cast<std::uint8_t>(0xA0 + i));
    }
    // Profile 1
    file.SetEntry(0, 1, 2, 0, 0x1E, 7, 9);
    file.SetStringEntry(0, 2, 3, u"/usr/bin/gnome-calculator");
    file.SetEntry(0, 3, 1, 0, 0);
    file.SetEntry(0, 256, 4, 3, 2);
    // Profile 2
    file.SetStringEntry(1, 4, 6, u"Gr\u00fc\u00dfe\n\"quoted\" \U0001F600");
    file.SetEntry(1, 5, 7, 0, 3);
    file.SetEntry(1, 6, 8, 0, 10);
    file.SetEntry(1, 7, 5, 0, 0, 0, 0xFFFFFFFF);
    // Profile 3, and layer 3, which is carried unused
    file.SetStringEntry(2, 30, 3, u"");
    file.SetEntry(2, 265, 4, 1, 1);
    file.SetEntry(3, 8, 2, 0, 0x20);
    // The three strings take 52 + 36 + 2 = 90 bytes, the empty one only its terminator; the tail
    // brings the pool to 96.
    file.SetPoolTail(6);

    ProfileFileBytes::Macro first;
    first.name = u"Macro \u00fc";
    first.afterName = u"xy";
    first.loopCount = 3;
    first.reserved0 = 0x5A;
    first.newFlag = 1;
    first.repeatMode = 2;
    first.macroId = 2;
    first.reserved1 = 0x1234;
    // The third key id does not fit in one byte, so both bytes of the field matter.
    first.actions = {{10, 0x1E, 0}, {20, 0x1E, 1}, {0, 0x171, 0}};
    first.staleSlots = {{5, {99, 0x30, 1}}};
    file.AddMacro(first);

    ProfileFileBytes::Macro second;
    second.name = u"Second\xD800";
    second.loopCount = 255;
    second.macroId = 1;
    file.AddMacro(second);
    return file;
}

}  // namespace tessarin::testing
