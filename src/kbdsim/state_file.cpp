/*
 * Converts a KeyboardMemory to and from a checked binary file made of a magic, the macro size, the
 * fixed areas, the macro bytes and a check value. ForEachArea sets the order of the fixed areas
 * for both writing and parsing. Loading reads the file up to a size limit and leaves the format to
 * ParseStateFile, which tests sizes, magic and check value before it copies anything.
 */
#include "kbdsim/state_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "common/byte_order.h"
#include "platform/system/atomic_file.h"

namespace tessarin::kbdsim {
namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'T', 'K', 'S', 'I', 'M', 'M', 'E', '1'};
constexpr std::size_t kMaxFileSize = 1 << 20;

// Measures a default-constructed memory. It must count the same areas that ForEachArea visits, or
// the parser would reject what StateFileBytes writes.
std::size_t FixedAreasSize() {
    KeyboardMemory m;
    return m.status.size() + m.settings.size() + m.colours.size() + kProfileCount * kKeyTableSize +
           m.defaultKeyTable.size();
}

// Walks the fixed areas in file order.
template <typename Memory, typename Visit>
void ForEachArea(Memory& memory, Visit visit) {
    // This order is the file layout: another order would load existing files into the wrong areas
    // while their check value still matched.
    visit(std::span(memory.status));
    visit(std::span(memory.settings));
    visit(std::span(memory.colours));
    for (auto& table : memory.keyTables) {
        visit(std::span(table));
    }
    visit(std::span(memory.defaultKeyTable));
}

LoadedState Bad(const std::string& why) {
    return {StateLoad::Bad, {}, why};
}

LoadedState Bad(const std::filesystem::path& path, const std::string& why) {
    return Bad("state file " + path.string() + ": " + why);
}

}  // namespace

std::uint32_t StateCheckValue(std::span<const std::uint8_t> bytes) {
    // This is 32-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo
    // 2^32. Empty input gives the starting value.
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 16777619u;
    }
    return hash;
}

LoadedState LoadStateFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {StateLoad::Missing, {}, {}};
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Bad(path, "not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Bad(path, std::string("cannot be read: ") + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    // The last, short read fails the stream but leaves gcount above zero, so its bytes are still
    // kept. A file of 5000 bytes arrives as 4096, then 904.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > kMaxFileSize) {
            return Bad(path, "too large");
        }
    }
    LoadedState loaded = ParseStateFile(bytes);
    if (loaded.result == StateLoad::Bad) {
        return Bad(path, loaded.error);
    }
    return loaded;
}

LoadedState ParseStateFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileSize) {
        return Bad("too large");
    }
    const std::size_t headerSize = kMagic.size() + 4;
    // Tested first so that the magic, the size field and the check value can be read within
    // bounds.
    if (bytes.size() < headerSize + FixedAreasSize() + 4) {
        return Bad("too short");
    }
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        return Bad("not a state file of the virtual keyboard");
    }
    const std::size_t macroSize = ReadU32(&bytes[kMagic.size()]);
    // With a macro size of 1024, the file must hold exactly 12 + the fixed areas + 1024 + 4 bytes.
    if (bytes.size() != headerSize + FixedAreasSize() + macroSize + 4) {
        return Bad("wrong size");
    }
    const std::size_t bodyEnd = bytes.size() - 4;
    if (ReadU32(&bytes[bodyEnd]) != StateCheckValue(bytes.first(bodyEnd))) {
        return Bad("damaged (check value differs)");
    }

    LoadedState loaded{StateLoad::Loaded, {}, {}};
    KeyboardMemory& memory = loaded.memory;
    std::size_t at = headerSize;
    ForEachArea(memory, [&](std::span<std::uint8_t> area) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), area.size(), area.begin());
        at += area.size();
    });
    memory.macroArea.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
    // The capacity comes from the status area, so this test has to follow the copy. On a mismatch
    // the filled memory is discarded, as Bad returns a fresh one.
    if (macroSize == 0 || macroSize != memory.status[kStatusMacroUnits] * kMacroUnitSize) {
        return Bad("macro area size does not match the macro capacity");
    }
    return loaded;
}

std::vector<std::uint8_t> StateFileBytes(const KeyboardMemory& memory) {
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    bytes.resize(bytes.size() + 4);
    WriteU32(&bytes[kMagic.size()], static_cast<std::uint32_t>(memory.macroArea.size()));
    ForEachArea(memory, [&](std::span<const std::uint8_t> area) {
        bytes.insert(bytes.end(), area.begin(), area.end());
    });
    bytes.insert(bytes.end(), memory.macroArea.begin(), memory.macroArea.end());
    // Computed before its own four bytes are added, so it covers exactly the bytes the parser
    // checks.
    const std::uint32_t check = StateCheckValue(bytes);
    bytes.resize(bytes.size() + 4);
    WriteU32(&bytes[bytes.size() - 4], check);
    return bytes;
}

bool SaveStateFile(const std::filesystem::path& path, const KeyboardMemory& memory,
                   std::string* error) {
    const std::vector<std::uint8_t> bytes = StateFileBytes(memory);
    return WriteFileAtomically(path, {bytes}, error);
}

}  // namespace tessarin::kbdsim
