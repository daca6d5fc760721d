// Profile file bytes -> JSON document (schema in profile_json.h).
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "cli/json_writer.h"
#include "cli/profile_json.h"
#include "common/byte_order.h"

namespace tessarin::cli {
namespace {

namespace f = json_field;

// The zero-terminated UTF-16 string at `offset`, or nothing when the pool holds no terminator
// after it.
std::optional<std::u16string> PoolString(std::span<const std::uint8_t> pool, std::size_t offset) {
    // Reading goes one 16-bit unit at a time, and the loop condition requires both bytes of a unit
    // to lie in the pool. In a 5-byte pool read from offset 0, units at 0 and 2 are read and the
    // last byte is ignored. An offset at or past the end gives nothing.
    std::u16string text;
    for (std::size_t at = offset; at + 2 <= pool.size(); at += 2) {
        const auto unit = static_cast<char16_t>(ReadU16(pool.data() + at));
        if (unit == 0) {
            return text;
        }
        text.push_back(unit);
    }
    return std::nullopt;
}

// The strings the entries own, found as the writer packs them: in entry order from offset 0.
std::vector<std::optional<std::u16string>> OwnedStrings(const ProfileImage& image,
                                                        std::span<const std::uint8_t> pool) {
    // Runs parallel to the image's entries, so index i means the same entry in both. An element
    // stays empty when the entry has no string or its string could not be found.
    std::vector<std::optional<std::u16string>> owned(kEntryCount);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const KeyAction& entry = image.entries[i];
        // An entry owns a string only if its parameter is exactly the running offset. Any other
        // value is passed over without moving the offset, so it cannot shift the strings of later
        // entries.
        if (!CarriesString(entry) || entry.parameter != offset) {
            continue;
        }
        owned[i] = PoolString(pool, offset);
        // The step covers the text and its terminator, two bytes a unit: "ab" at offset 0 takes (2
        // + 1) * 2 = 6 bytes, so the next owner must have parameter 6. An unterminated string
        // leaves the offset where it was.
        if (owned[i]) {
            offset += (owned[i]->size() + 1) * 2;
        }
    }
    return owned;
}

bool IsZero(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

// Writes the high half of each byte first, so 0x4f becomes "4f". SettingsBlock in the importer
// reads the digits in the same order.
std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xF]);
    }
    return text;
}

void WriteHeader(JsonWriter& w, const ImageHeader& header) {
    w.Key(f::kHeader);
    w.BeginObject();
    w.Key(f::kMagic);
    w.Unsigned(header.magic);
    w.Key(f::kHeaderSize);
    w.Unsigned(header.headerSize);
    w.Key(f::kVersion);
    w.Unsigned(header.version);
    w.Key(f::kSubVersion);
    w.Unsigned(header.subVersion);
    w.Key(f::kTotalSize);
    w.Unsigned(header.totalSize);
    w.Key(f::kEntryCount);
    w.Unsigned(header.entryCount);
    w.Key(f::kMacroCount);
    w.Unsigned(header.macroCount);
    w.Key(f::kStringPoolSize);
    w.Unsigned(header.stringPoolSize);
    w.Key(f::kReserved0);
    w.Unsigned(header.reserved0);
    w.Key(f::kReserved1);
    w.Unsigned(header.reserved1);
    w.Key(f::kReserved2);
    w.Unsigned(header.reserved2);
    w.Key(f::kFlag);
    w.Unsigned(header.flag);
    w.Key(f::kChecksum);
    w.Unsigned(header.checksum);
    w.EndObject();
}

void WriteEntries(JsonWriter& w, const ProfileImage& image, std::span<const std::uint8_t> pool,
                  SlotNamer namer) {
    // Found for all entries before any is written, because the place of each string depends on the
    // lengths of those before it.
    const auto owned = OwnedStrings(image, pool);
    w.Key(f::kEntries);
    w.BeginArray();
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const KeyAction& entry = image.entries[i];
        // Only an entry with every byte zero is left out; one of type 0 with another field set is
        // still written. Since entries can be missing, each object names its layer and slot
        // instead of relying on its position in the array.
        if (IsZero(&entry, sizeof entry)) {
            continue;
        }
        const auto slot = static_cast<KeySlot>(i % kEntriesPerLayer);
        w.BeginObject(true);
        w.Key(f::kLayer);
        w.Unsigned(i / kEntriesPerLayer);
        w.Key(f::kSlot);
        w.Unsigned(slot);
        // The name is there for the reader of the document and is left out when the caller passes
        // no namer. Layer and slot alone identify the key.
        if (namer != nullptr) {
            w.Key(f::kKeyName);
            w.String(namer(slot));
        }
        w.Key(f::kType);
        w.Unsigned(entry.type);
        w.Key(f::kCode);
        w.Unsigned(entry.code);
        w.Key(f::kParameter);
        w.Unsigned(entry.parameter);
        w.Key(f::kReserved0);
        w.Unsigned(entry.reserved0);
        w.Key(f::kReserved1);
        w.Unsigned(entry.reserved1);
        if (CarriesString(entry)) {
            w.Key(f::kString);
            // Null marks an entry whose type carries a string but for which OwnedStrings found
            // none. The importer accepts null here, while it refuses a missing member.
            if (owned[i]) {
                w.String(*owned[i]);
            } else {
                w.Null();
            }
        }
        w.EndObject();
    }
    w.EndArray();
}

void WriteName(JsonWriter& w, const MacroBlock& macro) {
    // The bound matters because a name that fills the whole array has no terminator.
    std::size_t length = 0;
    while (length < kMacroNameUnits && macro.name[length] != 0) {
        ++length;
    }
    w.Key(f::kName);
    w.String(std::u16string_view(macro.name, length));
    // Units after the terminator are kept too, without their trailing zeros. For the units a, b,
    // 0, x, 0, 0 and zeros to the end, length is 2 and restEnd drops to 4, so the rest is just x.
    // With no terminator, length + 1 exceeds restEnd and no rest is written.
    std::size_t restEnd = kMacroNameUnits;
    while (restEnd > length + 1 && macro.name[restEnd - 1] == 0) {
        --restEnd;
    }
    if (restEnd > length + 1) {
        w.Key(f::kNameRest);
        w.BeginArray(true);
        for (std::size_t i = length + 1; i < restEnd; ++i) {
            w.Unsigned(macro.name[i]);
        }
        w.EndArray();
    }
}

void WriteActions(JsonWriter& w, const MacroBlock& macro) {
    // The stored count is capped to the array, then raised to take in the last non-zero action
    // behind it. With actionCount 2 and data at index 4, five actions are written, including the
    // empty ones between, so that positions are kept.
    std::size_t count = std::min<std::size_t>(macro.actionCount, kMaxMacroActions);
    for (std::size_t i = count; i < kMaxMacroActions; ++i) {
        if (!IsZero(&macro.actions[i], sizeof(MacroAction))) {
            count = i + 1;
        }
    }
    w.Key(f::kActions);
    w.BeginArray();
    for (std::size_t i = 0; i < count; ++i) {
        const MacroAction& action = macro.actions[i];
        w.BeginObject(true);
        w.Key(f::kDelay);
        w.Unsigned(action.delay);
        w.Key(f::kKeyId);
        w.Unsigned(action.keyId);
        w.Key(f::kRelease);
        w.Unsigned(action.release);
        w.EndObject();
    }
    w.EndArray();
}

void WriteMacro(JsonWriter& w, const MacroBlock& macro) {
    w.BeginObject();
    WriteName(w, macro);
    w.Key(f::kLoopCount);
    w.Unsigned(macro.loopCount);
    w.Key(f::kReserved0);
    w.Unsigned(macro.reserved0);
    w.Key(f::kNewFlag);
    w.Unsigned(macro.newFlag);
    w.Key(f::kRepeatMode);
    w.Unsigned(macro.repeatMode);
    w.Key(f::kMacroId);
    w.Unsigned(macro.macroId);
    w.Key(f::kActionCount);
    w.Unsigned(macro.actionCount);
    w.Key(f::kReserved1);
    w.Unsigned(macro.reserved1);
    WriteActions(w, macro);
    w.EndObject();
}

}  // namespace

bool ProfileJsonFromFileBytes(std::span<const std::uint8_t> file, SlotNamer namer,
                              std::string& json, std::string& error) {
    if (file.size() < kProfileImageSize) {
        error = "shorter than a profile image (" + std::to_string(file.size()) + " bytes)";
        return false;
    }
    // The bytes are copied into a real ProfileImage because the file buffer need not be aligned
    // for the structure. The size check above must come first.
    auto image = std::make_unique<ProfileImage>();
    std::memcpy(image.get(), file.data(), kProfileImageSize);
    const ImageHeader& header = image->header;
    // Computed in 64 bits so that large header values cannot wrap and pass the size check. Two
    // macros and a 10-byte pool need 32832 + 2 * 16512 + 10 = 65866 bytes.
    const std::uint64_t macrosEnd =
        kProfileImageSize + std::uint64_t{header.macroCount} * kMacroBlockSize;
    const std::uint64_t needed = macrosEnd + header.stringPoolSize;
    // Only a file that is too short is refused; bytes beyond the pool are not exported.
    if (file.size() < needed) {
        error = "shorter than its header says (" + std::to_string(file.size()) + " bytes, " +
                std::to_string(needed) + " needed)";
        return false;
    }
    const auto pool = file.subspan(macrosEnd, header.stringPoolSize);

    JsonWriter w;
    w.BeginObject();
    w.Key(f::kFormat);
    w.AsciiString(kProfileJsonFormat);
    w.Key(f::kFormatVersion);
    w.Unsigned(kProfileJsonFormatVersion);
    WriteHeader(w, header);
    w.Key(f::kSettingsBlock);
    w.AsciiString(Hex(image->settingsBlock));
    WriteEntries(w, *image, pool, namer);
    w.Key(f::kMacros);
    w.BeginArray();
    // One block serves all macros, since each copy overwrites it completely before WriteMacro
    // reads it.
    auto macro = std::make_unique<MacroBlock>();
    for (std::size_t i = 0; i < header.macroCount; ++i) {
        std::memcpy(macro.get(), file.data() + kProfileImageSize + i * kMacroBlockSize,
                    kMacroBlockSize);
        WriteMacro(w, *macro);
    }
    w.EndArray();
    w.EndObject();
    // The caller's string is assigned only here, so a failed call leaves it unchanged.
    json = w.Finish();
    return true;
}

}  // namespace tessarin::cli
