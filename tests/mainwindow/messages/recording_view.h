/*
 * Test doubles for the main window and the notification area. Window commands become short strings
 * in one list, so a test compares a whole sequence at once, order included; tray commands update a
 * few fields and two lists that a test reads afterwards. Neither class draws anything or checks
 * the order of the calls.
 */
#pragma once

#include <string>
#include <vector>

#include "mainwindow/messages/main_window_view.h"
#include "mainwindow/tray/tray_icon_view.h"

namespace tessarin::testing {

// A main window that notes every call, in order.
class RecordingView : public MainWindowView {
  public:
    void ShowWithTaskbarButton() override { calls.push_back("show"); }
    void HideToTray() override { calls.push_back("hide"); }
    void SetModified(bool value) override {
        // Kept besides the note so that IsModified answers with the last value set.
        modified = value;
        calls.push_back(value ? "modified" : "unmodified");
    }
    // A query is not noted, so asking it does not change the sequence a test expects.
    bool IsModified() const override { return modified; }
    void RefreshTexts(int index) override { calls.push_back("texts " + std::to_string(index)); }
    void RefreshGKeyLooks() override { calls.push_back("g looks"); }
    void ShowBankIndicator(KeyBank bank) override {
        calls.push_back(bank == KeyBank::A ? "bank A" : "bank B");
    }
    void MoveFocusAfterRemoval() override { calls.push_back("focus"); }
    void ShowBusyIndicator(bool shown) override { calls.push_back(shown ? "busy on" : "busy off"); }
    void ShowBusyFrame(int frame) override { calls.push_back("frame " + std::to_string(frame)); }
    void EndWithBaseCancel() override { calls.push_back("end"); }
    void ShowActiveProfile(int profile) override {
        calls.push_back("profile " + std::to_string(profile));
    }
    void CancelEditors() override { calls.push_back("cancel editors"); }

    std::vector<std::string> calls;
    bool modified = false;
};

// A notification area that notes the icons it is given.
class RecordingTrayView : public TrayIconView {
  public:
    bool IsAvailable() const override { return available; }
    void Create(const std::u16string& text, int icon) override {
        tooltip = text;
        icons.push_back(icon);
        exists = true;
    }
    // Goes into the same list as the icon given to Create, so creation and later changes read as
    // one sequence.
    void ChangeIcon(int icon) override { icons.push_back(icon); }
    // Clears only the flag: tooltip, icons and notices stay readable after removal.
    void Remove() override { exists = false; }
    void ShowNotice(const std::u16string& title, const std::u16string& text) override {
        notices.push_back(title + u"|" + text);
    }

    bool available = true;
    bool exists = false;
    std::u16string tooltip;
    std::vector<int> icons;
    std::vector<std::u16string> notices;  // "title|text"
};

}  // namespace tessarin::testing
