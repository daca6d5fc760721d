#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "model/keys/key_identity.h"
#include "model/profile/model_state.h"

namespace tessarin {

// Results of CheckProfileFile.
inline constexpr int kProfileFileValid = 1;
inline constexpr int kProfileFileInvalid = 0;
inline constexpr int kProfileFileUnreadable = -2;
inline constexpr int kProfileFileOutOfMemory = -3;

std::uint8_t ImageHeaderChecksum(const ImageHeader& header);
void FillImageHeader(ProfileImage& image, std::uint16_t macroCount, std::uint32_t stringPoolSize,
                     std::uint8_t flag);
void WriteSettingsBlock(ProfileImage& image);
// Zeroes one layer and gives its G key slots their codes.
void ClearLayer(ProfileImage& image, std::size_t layer);

enum class ImageDestination { Model, File };
// A default image, into the model (the caller has released the previous one) or written to
// `path` as a 32,832-byte file.
bool NewProfileImage(const std::filesystem::path& path, std::uint8_t flag,
                     ImageDestination destination);

// Packs the strings of type 3 and 6 entries into a pool of model.stringBytes bytes and writes
// each packed string's offset into its entry's parameter; fills the header first.
std::vector<std::uint8_t> PackStringPool(ModelState& model);

// The caller holds the model lock and has released the previous model. On failure the model
// holds a default image and no macros or strings.
bool LoadProfileFile(const std::filesystem::path& path);
bool SaveProfileFile(const std::filesystem::path& path, bool takeLock);
// Saves to the working profile only when that file exists already.
bool SaveWorkingProfile(bool takeLock);
int CheckProfileFile(const std::filesystem::path& path);

std::filesystem::path WorkingProfilePath();
bool EnsureDataFolder();

// What a keyboard key-table record means as an entry of the image. Nothing when the record
// equals the default (the key keeps its cleared entry) or the default names no key.
struct DeviceKeyAssignment {
    KeySlot slot = 0;
    KeyAction action{};
};
std::optional<DeviceKeyAssignment> KeyActionFromDeviceRecord(DeviceKeyRecord defaultRecord,
                                                             DeviceKeyRecord currentRecord);

}  // namespace tessarin
