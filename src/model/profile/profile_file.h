#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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

// The working profile file in the data folder; one file serves all three keyboard profiles.
inline constexpr const char* kWorkingProfileName = "$Profile0";

std::uint8_t ImageHeaderChecksum(const ImageHeader& header);
// The header rules of CheckProfileFile, without its message.
bool ImageHeaderIsValid(const ImageHeader& header);
// Writes the constants, the two counts, the total size, the flag and last the checksum. The
// reserved fields are left as they are (zero in a new image, carried from a loaded one).
void FillImageHeader(ProfileImage& image, std::uint16_t macroCount, std::uint32_t stringPoolSize,
                     std::uint8_t flag);
void WriteSettingsBlock(ProfileImage& image);
// Zeroes one layer and gives its G key slots their codes. A layer past the last does nothing.
void ClearLayer(ProfileImage& image, std::size_t layer);

enum class ImageDestination { Model, File };
// A default image, into the model (the caller holds the model lock and has released the
// previous model) or written to `path` as a 32,832-byte file, atomically.
bool NewProfileImage(const std::filesystem::path& path, std::uint8_t flag,
                     ImageDestination destination);

// Packs the strings of type 3 and 6 entries into a pool of model.stringBytes bytes and writes
// each packed string's offset into its entry's parameter; a type 3 or 6 entry without a packed
// string gets the pool's size (no string). Fills the header first. The model must have an
// image. When the pool cannot be allocated the result is shorter than model.stringBytes
// (empty), and nothing may be written from it.
std::vector<std::uint8_t> PackStringPool(ModelState& model);

// The caller holds the model lock and has released the previous model. A missing or unreadable
// file, one shorter than its header promises, more than 100 macros, a macro with more than
// 2,000 actions or an unterminated name, a string without a terminator in the pool, or strings
// that add up to more than the pool fail the load; the model then holds a default image and no
// macros or strings. A type 3 or 6 entry whose offset is at or past the pool's end has no
// string.
bool LoadProfileFile(const std::filesystem::path& path);
// A profile file read beside the model, which stays as it is: nothing when the file's header
// fails the rules of CheckProfileFile (no message is shown) or the file would not load.
std::unique_ptr<ModelState> ReadValidProfileFile(const std::filesystem::path& path);
// Writes through a temporary file renamed over the old one: a failure leaves the old file.
bool SaveProfileFile(const std::filesystem::path& path, bool takeLock);
// Saves to the working profile only when that file exists already.
bool SaveWorkingProfile(bool takeLock);
int CheckProfileFile(const std::filesystem::path& path);

std::filesystem::path WorkingProfilePath();
bool EnsureDataFolder();

// What a keyboard key-table record means as an entry of the image. Nothing when the record
// equals the default (the key keeps its cleared entry) or the default names no key. The action
// is the cleared entry (a G key slot keeps its code) with its type and parameter set.
struct DeviceKeyAssignment {
    KeySlot slot = 0;
    KeyAction action{};
};
std::optional<DeviceKeyAssignment> KeyActionFromDeviceRecord(DeviceKeyRecord defaultRecord,
                                                             DeviceKeyRecord currentRecord);

}  // namespace tessarin
