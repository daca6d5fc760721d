/*
 * Stands in for the main window in profile tests: it answers profile switching from plain public
 * fields and notes the calls it receives. A test sets the flags beforehand and reads the counters,
 * texts and shown profiles afterwards.
 */
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "profiles/switching/profile_host.h"

namespace tessarin::testing {

// A main window that notes what profile switching asks of it.
class RecordingProfileHost : public ProfileHost {
  public:
    bool IsKeyDialogOpen() const override { return keyDialogOpen; }
    bool IsModified() const override { return modified; }
    void SetModified(bool value) override { modified = value; }
    // Counted whether or not it works. With applyFails set, the edits stay modified and the result
    // is false; otherwise the modified flag is cleared.
    bool ApplyConfiguration() override {
        ++applies;
        modified = applyFails;
        return !applyFails;
    }
    // An open key dialog forbids questions even while canAsk is true.
    bool CanAskNow() const override { return canAsk && !keyDialogOpen; }
    void RefreshKeySummaries() override { ++repaints; }
    void ShowActiveProfile(int profile) override { shownProfiles.push_back(profile); }
    void ShowProfileName(const QString& text, const QString& tooltip) override {
        nameText = text;
        nameTooltip = tooltip;
    }
    void OpenHelp() override { ++helpOpened; }
    QWidget* ParentWidget() override { return &window; }

    bool keyDialogOpen = false;
    bool modified = false;
    bool applyFails = false;
    bool canAsk = true;
    int applies = 0;
    int repaints = 0;
    int helpOpened = 0;
    std::vector<int> shownProfiles;
    QString nameText;
    QString nameTooltip;
    QWidget window;
};

}  // namespace tessarin::testing
