#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

// Profile file bytes built from the format's tables, independently of the code under test.
std::vector<std::uint8_t> DefaultImageBytes();
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
// Sets macro count, pool size and total size, then the checksum.
void SetCounts(std::vector<std::uint8_t>& bytes, std::uint16_t macroCount, std::uint32_t poolSize);
void Seal(std::vector<std::uint8_t>& bytes);  // checksum = sum of bytes 0-30
std::size_t EntryOffset(std::size_t index);
void Append(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size);
// UTF-16LE with its terminator.
std::vector<std::uint8_t> PoolString(const std::u16string& text);

MacroBlock TestMacro(const std::u16string& name, std::uint16_t macroId, std::uint16_t actionCount);

// Sets a string of the model (size and string bytes kept consistent).
void PutString(ModelState& model, std::size_t index, std::uint16_t type,
               const std::u16string& text);

// Expects what a failed load leaves: a default image, no macros, no strings.
void ExpectDefaultModel();

// Holds the model lock over a default model, with the data folders in a temporary folder.
class ProfileModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreeModel();
        ASSERT_TRUE(NewProfileImage({}, 0, ImageDestination::Model));
    }
    void TearDown() override { FreeModel(); }

    ScopedAppPaths paths_;
    std::lock_guard<std::recursive_mutex> lock_{ModelLock()};
    ModelState& model_ = Model();
};

}  // namespace tessarin::testing
