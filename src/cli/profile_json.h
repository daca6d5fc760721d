#pragma once

// A profile file as one JSON document: `tessarinctl export` writes it, `tessarinctl import`
// reads it back. A file written by the system, exported and imported again, is the same file
// byte for byte. Field names never change; new fields are only ever added.
//
// {
//   "format": "tessarin-profile",     exactly this
//   "format_version": 1,              exactly 1
//   "header": {
//     "magic": 17478,                 0x4446
//     "header_size": 32,
//     "version": 3,
//     "sub_version": 1,
//     "total_size": N,                32832 + macro_count * 16512 + string_pool_size
//     "entry_count": 2048,
//     "macro_count": N,               the number of elements of "macros"
//     "string_pool_size": N,          at most 16 MiB: the bytes of the entries' strings (each
//                                     (length + 1) * 2), then zero bytes, an even number
//     "reserved0": u32,               bytes 20-23, carried
//     "reserved1": u32,               bytes 24-27, carried
//     "reserved2": u16,               bytes 28-29, carried
//     "flag": 0,                      0 or 1; every written file carries 0
//     "checksum": N                   informational, may be left out; the writer computes it
//   },
//   "settings_block": "4b482000...",  its 32 bytes as 64 hexadecimal digits
//   "entries": [                      every key entry with a byte that is not zero, by layer
//                                     and slot; on import in any order, each (layer, slot) once
//     {"layer": 0-3,                  profiles 1-3 are layers 0-2; layer 3 is carried
//      "slot": 0-511,
//      "key_name": "Esc",             informational, in the current language; ignored
//      "type": 0-8,
//      "code": u16,
//      "parameter": u32,              type 7: 0-17, type 8: 0-10
//      "reserved0": u32,
//      "reserved1": u32,
//      "string": "..." | null}        types 3 and 6 only, and there required: the string the
//                                     entry owns in the pool, or null. Strings are packed in
//                                     entry order from offset 0, so an entry owns the string
//                                     at its parameter when the parameter is the next packing
//                                     offset. On import an entry with a string gets its
//                                     packing offset as parameter.
//   ],
//   "macros": [                       at most 100, in file order
//     {"name": "...",                 at most 249 UTF-16 units, no U+0000
//      "name_rest": [u16, ...],       only when not all zero: the units after the name's
//                                     terminator up to the last one that is not zero
//      "loop_count": u8,
//      "reserved0": u8,
//      "new_flag": 0-1,
//      "repeat_mode": 0-2,
//      "macro_id": 1-100,             unique
//      "action_count": 0-2000,
//      "reserved1": u16,
//      "actions": [                   the first action_count slots, then any later slot that
//                                     is not zero: at least action_count, at most 2000
//        {"delay": u32, "key_id": u16, "release": 0-1}
//      ]}
//   ]
// }
//
// Strings are UTF-8; a lone surrogate in a name or entry string is written as a \u escape.
// Not carried: pool bytes after the last owned string (written as zero) and bytes after the
// total size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/keys/key_identity.h"
#include "model/profile/model_state.h"

namespace tessarin::cli {

inline constexpr std::string_view kProfileJsonFormat = "tessarin-profile";
inline constexpr std::uint64_t kProfileJsonFormatVersion = 1;
inline constexpr std::uint32_t kMaxImportedStringPool = 16u << 20;

namespace json_field {
inline constexpr std::string_view kFormat = "format";
inline constexpr std::string_view kFormatVersion = "format_version";
inline constexpr std::string_view kHeader = "header";
inline constexpr std::string_view kMagic = "magic";
inline constexpr std::string_view kHeaderSize = "header_size";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kSubVersion = "sub_version";
inline constexpr std::string_view kTotalSize = "total_size";
inline constexpr std::string_view kEntryCount = "entry_count";
inline constexpr std::string_view kMacroCount = "macro_count";
inline constexpr std::string_view kStringPoolSize = "string_pool_size";
inline constexpr std::string_view kFlag = "flag";
inline constexpr std::string_view kChecksum = "checksum";
inline constexpr std::string_view kSettingsBlock = "settings_block";
inline constexpr std::string_view kEntries = "entries";
inline constexpr std::string_view kLayer = "layer";
inline constexpr std::string_view kSlot = "slot";
inline constexpr std::string_view kKeyName = "key_name";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kParameter = "parameter";
inline constexpr std::string_view kReserved0 = "reserved0";
inline constexpr std::string_view kReserved1 = "reserved1";
inline constexpr std::string_view kReserved2 = "reserved2";
inline constexpr std::string_view kString = "string";
inline constexpr std::string_view kMacros = "macros";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kNameRest = "name_rest";
inline constexpr std::string_view kLoopCount = "loop_count";
inline constexpr std::string_view kNewFlag = "new_flag";
inline constexpr std::string_view kRepeatMode = "repeat_mode";
inline constexpr std::string_view kMacroId = "macro_id";
inline constexpr std::string_view kActionCount = "action_count";
inline constexpr std::string_view kActions = "actions";
inline constexpr std::string_view kDelay = "delay";
inline constexpr std::string_view kKeyId = "key_id";
inline constexpr std::string_view kRelease = "release";
}  // namespace json_field

// Names a key slot for the informational "key_name".
using SlotNamer = std::u16string (*)(KeySlot slot);

// The document for the bytes of a profile file. Fails, with the reason in `error`, when the
// bytes are shorter than the header says. "key_name" is written only when `namer` is given.
bool ProfileJsonFromFileBytes(std::span<const std::uint8_t> file, SlotNamer namer,
                              std::string& json, std::string& error);

// The model a document describes, checked strictly: image (its header is left to the
// writer), macros and the strings of entries of types 3 and 6. Pool bytes declared past those
// strings are held, as in the system's own models, by the string of an entry of another type,
// which the writer counts in the pool size but does not pack. Fails with
// "<path>: <what is wrong>" in `error`.
bool ProfileModelFromJson(std::string_view json, ModelState& model, std::string& error);

}  // namespace tessarin::cli
