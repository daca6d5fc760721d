#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "model/keys/g_key_table.h"
#include "model/profile/profile_bytes.h"
#include "model/profile/profile_file.h"
#include "platform/system/atomic_file.h"

namespace tessarin {
namespace {

// Written whenever an image is built and never read back: a tag, the byte length of settings
// block and key table, the layer shape, the keyboard's USB vendor and product numbers.
constexpr std::uint8_t kSettingsBlock[32] = {
    0x4B, 0x48, 0x20, 0x00,  // tag
    0x20, 0x80, 0x00, 0x00,  // 32,800
    0x04, 0x00,              // layers
    0x00, 0x02,              // entries per layer
    0x00, 0x00, 0x00, 0x00,  // 0
    0x45, 0x0C,              // vendor
    0x50, 0x76,              // product
    0x4F, 0x1C, 0x0E, 0x00,  // 0x000E1C4F
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};
static_assert(sizeof kSettingsBlock == sizeof ProfileImage::settingsBlock);

}  // namespace

void WriteSettingsBlock(ProfileImage& image) {
    std::memcpy(image.settingsBlock, kSettingsBlock, sizeof kSettingsBlock);
}

void ClearLayer(ProfileImage& image, std::size_t layer) {
    if (layer >= kLayerCount) {
        return;
    }
    KeyAction* entries = image.entries + EntryIndex(layer, 0);
    std::fill(entries, entries + kEntriesPerLayer, KeyAction{});
    for (std::size_t g = 0; g < kGKeyCount; ++g) {
        const auto slot = static_cast<KeySlot>(kFirstGKeySlot + g);
        entries[slot].code = GKeyCodeForSlot(slot);
    }
}

bool NewProfileImage(const std::filesystem::path& path, std::uint8_t flag,
                     ImageDestination destination) {
    std::unique_ptr<ProfileImage> image(new (std::nothrow) ProfileImage());
    if (!image) {
        return false;
    }
    FillImageHeader(*image, 0, 0, flag);
    WriteSettingsBlock(*image);
    ClearLayer(*image, 0);
    if (destination == ImageDestination::Model) {
        Model().image = std::move(image);
        return true;
    }
    try {
        return WriteFileAtomically(path, {BytesOf(*image)});
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tessarin
