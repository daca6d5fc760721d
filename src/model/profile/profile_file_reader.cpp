#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>

#include "model/profile/file_input.h"
#include "model/profile/profile_bytes.h"
#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

bool IsSound(const MacroBlock& macro) {
    return macro.actionCount <= kMaxMacroActions &&
           std::find(std::begin(macro.name), std::end(macro.name), u'\0') != std::end(macro.name);
}

// Non-zero exactly when one of the four units of the word is zero.
constexpr std::uint64_t ZeroUnitBits(std::uint64_t units) {
    constexpr std::uint64_t kLowBits = 0x0001000100010001;
    constexpr std::uint64_t kHighBits = 0x8000800080008000;
    return (units - kLowBits) & ~units & kHighBits;
}

// Offset of the first zero unit at or after `at` (even), or the pool's size when there is none.
// Skips eight units at a time while none of them is zero.
std::size_t FindTerminator(std::span<const std::uint8_t> pool, std::size_t at) {
    for (; at + 16 <= pool.size(); at += 16) {
        std::uint64_t units[2];
        std::memcpy(units, pool.data() + at, sizeof units);
        if ((ZeroUnitBits(units[0]) | ZeroUnitBits(units[1])) != 0) {
            break;
        }
    }
    for (; at + 2 <= pool.size(); at += 2) {
        if (pool[at] == 0 && pool[at + 1] == 0) {
            return at;
        }
    }
    return pool.size();
}

// The string at `offset` without its terminator; nothing when no terminator follows inside
// the pool.
std::optional<std::u16string> StringAt(std::span<const std::uint8_t> pool, std::size_t offset) {
    const std::size_t end = FindTerminator(pool, offset);
    if (end >= pool.size()) {
        return std::nullopt;
    }
    std::u16string text((end - offset) / 2, u'\0');
    std::memcpy(text.data(), pool.data() + offset, end - offset);
    return text;
}

// An offset at or past the pool's end marks an entry without a string. A string without a
// terminator fails, and so do strings adding up to more than the pool: the packed strings
// never do, and entries sharing one long string could otherwise claim far more memory than
// the file holds.
bool TakeStrings(const ProfileImage& image, std::span<const std::uint8_t> pool, ModelState& model) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const std::size_t offset = image.entries[i].parameter & ~1u;
        if (!CarriesString(image.entries[i]) || offset >= pool.size()) {
            continue;
        }
        std::optional<std::u16string> text = StringAt(pool, offset);
        if (!text) {
            return false;
        }
        const std::size_t size = (text->size() + 1) * sizeof(char16_t);
        total += size;
        if (total > pool.size()) {
            return false;
        }
        model.strings[i] = {std::move(*text), static_cast<std::uint32_t>(size)};
    }
    model.stringBytes = static_cast<std::uint32_t>(total);
    return true;
}

bool ReadProfile(const std::filesystem::path& path, ModelState& model, bool checkHeader) {
    FileInput input;
    if (input.Open(path) != FileOpenResult::Opened) {
        return false;
    }
    std::unique_ptr<ProfileImage> image(new (std::nothrow) ProfileImage);
    if (!image || !input.ReadExactly(image.get(), kProfileImageSize)) {
        return false;
    }
    const ImageHeader& header = image->header;
    if (checkHeader && !ImageHeaderIsValid(header)) {
        return false;
    }
    const std::uint64_t promised = kProfileImageSize +
                                   std::uint64_t{header.macroCount} * kMacroBlockSize +
                                   header.stringPoolSize;
    if (header.macroCount > kMaxMacros || input.size() < promised) {
        return false;
    }
    std::vector<MacroBlock> macros(header.macroCount);
    if (!input.ReadExactly(macros.data(), BytesOf(macros).size()) ||
        !std::all_of(macros.begin(), macros.end(), IsSound)) {
        return false;
    }
    const std::size_t poolSize = header.stringPoolSize;
    std::unique_ptr<std::uint8_t[]> pool(new (std::nothrow) std::uint8_t[poolSize]);
    if (!pool || !input.ReadExactly(pool.get(), poolSize) ||
        !TakeStrings(*image, {pool.get(), poolSize}, model)) {
        return false;
    }
    model.image = std::move(image);
    model.macros = std::move(macros);
    return true;
}

}  // namespace

bool LoadProfileFile(const std::filesystem::path& path) {
    // Released again in case the caller did not: stale strings would outlive the new image.
    FreeModel();
    bool loaded = false;
    try {
        loaded = ReadProfile(path, Model(), false);
    } catch (const std::bad_alloc&) {
        loaded = false;
    }
    if (!loaded) {
        FreeModel();
        NewProfileImage({}, 0, ImageDestination::Model);
    }
    return loaded;
}

std::unique_ptr<ModelState> ReadValidProfileFile(const std::filesystem::path& path) {
    try {
        auto read = std::make_unique<ModelState>();
        return ReadProfile(path, *read, true) ? std::move(read) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace tessarin
