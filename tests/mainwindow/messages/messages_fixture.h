/*
 * Puts the message target, tray icon, handlers and window port over recording views, so that a
 * test can call the port or send to the target and then read what reached the window, the tray and
 * the boxes.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mainwindow/about/about_box.h"
#include "mainwindow/messages/english_paths.h"
#include "mainwindow/messages/main_window_messages.h"
#include "mainwindow/messages/recording_view.h"
#include "mainwindow/messages/window_port.h"
#include "mainwindow/tray/tray_icon.h"
#include "platform/window/message_box.h"
#include "platform/window/window_message_target.h"

namespace tessarin::testing {

// The message handlers over a recording window and tray, with the boxes they show noted and
// answered OK.
class MessagesTest : public ::testing::Test {
  protected:
    MessagesTest();
    ~MessagesTest() override;

    EnglishPaths english_;
    RecordingView view_;
    RecordingTrayView trayView_;
    WindowMessageTarget target_;
    TrayIcon tray_{trayView_};
    AboutBox about_{"https://example.com/", {}};
    int firmwareChecks_ = 0;
    int runsEnded_ = 0;
    int readyCalls_ = 0;
    MainWindowMessages messages_;
    // Built from target_, view_, tray_ and messages_, so they must stay declared above it: members
    // are initialised in declaration order and destroyed in reverse.
    WindowPort port_{target_, view_, tray_, messages_};
    std::vector<MessageBoxRequest> boxes_;
};

}  // namespace tessarin::testing
