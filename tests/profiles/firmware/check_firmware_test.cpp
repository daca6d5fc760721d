/*
 * Runs CheckFirmware against a simulated keyboard and checks what comes of it: the question box,
 * the end-of-run callback and the updater process. SetUp lays out a program folder with a shell
 * script in the updater's place, and installs a presenter that notes the box request and replies
 * with answer_. A test starts the keyboard with a chosen firmware version, changes answer_ if
 * needed, and only then makes the call. The script leaves a marker file, which is the proof that
 * the updater ran.
 */
#include "profiles/firmware/check_firmware.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "mainwindow/messages/english_paths.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "platform/window/message_box.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

// The program folder: the English language file and an updater that notes its arguments and
// working folder in a marker file.
class CheckFirmwareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppPaths paths = english_.paths();
        paths.programFolder = folder_ / "program";
        std::filesystem::create_directories(paths.programFolder);
        std::filesystem::copy_file(BinFolder() / "Lang0409.ini",
                                   paths.programFolder / "Lang0409.ini");
        const std::filesystem::path updater = paths.programFolder / "tamrin";
        // The script writes a .part file and then renames it, so a marker that exists is complete
        // and WaitForMarker cannot read half a line.
        WriteText(updater, "#!/bin/sh\nprintf '%s|%s\\n' \"$*\" \"$(pwd)\" > \"" +
                               marker().string() + ".part\"\nmv \"" + marker().string() +
                               ".part\" \"" + marker().string() + "\"\n");
        ::chmod(updater.c_str(), 0755);
        SetAppPaths(paths);
        // answer_ is read when the box is shown, so a test may still change it after SetUp.
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            asked_ = request;
            return answer_;
        });
    }
    // The presenter holds a pointer to this fixture and must not outlive it.
    void TearDown() override { SetMessageBoxPresenter(nullptr); }

    std::filesystem::path marker() const { return folder_.path() / "updater-ran"; }
    std::filesystem::path programFolder() const { return folder_.path() / "program"; }

    // Polls for about 10 seconds at most (1000 times 10 ms), because the updater is a process of
    // its own and may finish after CheckFirmware has returned. No marker by then gives nullopt.
    std::optional<std::string> WaitForMarker() const {
        for (int i = 0; i < 1000; ++i) {
            if (std::filesystem::exists(marker())) {
                std::ifstream in(marker());
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    EnglishPaths english_;
    TempFolder folder_;
    std::optional<MessageBoxRequest> asked_;
    MessageAnswer answer_ = MessageAnswer::Ok;
    int runsEnded_ = 0;
    std::function<void()> endRun_ = [this] { ++runsEnded_; };
};

TEST_F(CheckFirmwareTest, OldFirmwareAsksAndOkStartsTheUpdaterThenEnds) {
    SimKeyboard keyboard({"--firmware", "0x0106"});
    ASSERT_TRUE(keyboard.ready());
    EXPECT_EQ(CheckFirmware(endRun_), 0);
    ASSERT_TRUE(asked_.has_value());
    EXPECT_EQ(asked_->key, "VERSION_TEXT");
    EXPECT_TRUE(asked_->text.starts_with(u"A firmware update is available"));
    EXPECT_EQ(asked_->caption, u"Firmware update");
    EXPECT_EQ(asked_->buttons, MessageButtons::OkCancel);
    EXPECT_EQ(asked_->owner, nullptr);
    EXPECT_EQ(runsEnded_, 1);
    const std::optional<std::string> ran = WaitForMarker();
    ASSERT_TRUE(ran.has_value()) << "the updater did not run";
    EXPECT_EQ(*ran, "In the upgrade|" + programFolder().string() + "\n");
}

TEST_F(CheckFirmwareTest, CancelEndsWithoutTheUpdater) {
    SimKeyboard keyboard({"--firmware", "0x0106"});
    ASSERT_TRUE(keyboard.ready());
    answer_ = MessageAnswer::Cancel;
    CheckFirmware(endRun_);
    EXPECT_TRUE(asked_.has_value());
    EXPECT_EQ(runsEnded_, 1);
    // An updater started by mistake would need a moment to leave its marker; looking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(marker()));
}

TEST_F(CheckFirmwareTest, OtherFirmwareIsLeftAlone) {
    // The versions on either side of 0x0106 both pass without a question, so being older is not
    // enough to be asked.
    for (const char* version : {"0x0107", "0x0105"}) {
        SimKeyboard keyboard({"--firmware", version});
        ASSERT_TRUE(keyboard.ready());
        CheckFirmware(endRun_);
        EXPECT_FALSE(asked_.has_value()) << version;
        EXPECT_EQ(runsEnded_, 0) << version;
    }
}

TEST_F(CheckFirmwareTest, NoKeyboardDoesNothing) {
    CheckFirmware(endRun_);
    EXPECT_FALSE(asked_.has_value());
    EXPECT_EQ(runsEnded_, 0);
}

}  // namespace
}  // namespace tessarin::testing
