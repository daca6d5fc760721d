#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/message_sink.h"
#include "device/events/keyboard_arrival.h"
#include "device/transport/transfer_result.h"
#include "mainwindow/messages/english_paths.h"
#include "model/profile/profile_file.h"
#include "platform/window/message_box.h"
#include "profiles/files/profile_file_dialogs.h"
#include "profiles/support/recording_profile_host.h"
#include "profiles/switching/profile_switching.h"
#include "support/temp_folder.h"

namespace tessarin::testing {

// English texts, fresh data and config folders, a recording host, and every message box and
// core message noted by key and answered with `answer`. `onBox` runs inside a box when set.
class ProfilesTest : public ::testing::Test, public MessageSink {
  protected:
    ProfilesTest() {
        SetMessageSink(this);
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            if (onBox) {
                onBox();
            }
            return answer;
        });
        std::lock_guard lock(ModelLock());
        FreeModel();
        NewProfileImage({}, 0, ImageDestination::Model);
    }
    ~ProfilesTest() override {
        SetMessageBoxPresenter(nullptr);
        SetMessageSink(nullptr);
    }

    MessageAnswer Show(const Message& message) override {
        boxKeys.emplace_back(message.key);
        return MessageAnswer::Ok;
    }

    // The keys of every box and message, in order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys = boxKeys;
        for (const MessageBoxRequest& box : boxes) {
            keys.push_back(box.key);
        }
        return keys;
    }

    // What the program learns when a keyboard arrives: its default key table, macro capacity
    // and active profile.
    static bool Arrived() { return LearnKeyboardWithoutWindow().statusResult == kResultSuccess; }

    // The image of the model, as bytes.
    static std::vector<std::uint8_t> ModelBytes() {
        std::lock_guard lock(ModelLock());
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(Model().image.get());
        return {bytes, bytes + sizeof(ProfileImage)};
    }

    // A key of every keyboard profile gets another function.
    static void EditAllProfiles() {
        std::lock_guard lock(ModelLock());
        for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
            KeyAction& entry = Model().image->entries[EntryIndex(layer, 20)];
            entry.type = 1;
            entry.code = static_cast<std::uint16_t>(0x10 + layer);
        }
    }

    // File dialogs that give the next chosen path and note the start names.
    ProfileFileDialogs Dialogs() {
        const auto choose = [this](QWidget*, const std::filesystem::path& start) {
            startNames.push_back(start);
            std::optional<std::filesystem::path> chosen = next;
            return chosen;
        };
        return {.open = choose, .save = choose};
    }

    EnglishPaths english;
    TempFolder folder;
    RecordingProfileHost host;
    ProfileSwitching switching{host};
    std::vector<MessageBoxRequest> boxes;
    std::vector<std::string> boxKeys;
    MessageAnswer answer = MessageAnswer::Ok;
    std::function<void()> onBox;
    std::optional<std::filesystem::path> next;
    std::vector<std::filesystem::path> startNames;
};

}  // namespace tessarin::testing
