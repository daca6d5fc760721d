/*
 * Adapts the main window and its parts to the ProfileHost interface, so that profile code needs no
 * knowledge of the widgets. Most calls go straight to one part, while showing a profile or its
 * name touches two. The window, dialog holder, panel and bar are borrowed and must outlive this
 * object.
 */
#pragma once

#include <functional>

#include "app/key_dialog_on_demand.h"
#include "mainwindow/lighting_panel/lighting_panel.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "mainwindow/profile_bar/profile_bar.h"
#include "profiles/switching/profile_host.h"

namespace tessarin {

// The main window, its key dialog, lighting panel and profile bar as profile switching, the
// profile manager, backup and restore see them.
class ProgramProfileHost : public ProfileHost {
  public:
    ProgramProfileHost(CTessarinDlg& window, KeyDialogOnDemand& keyDialog, LightingPanel& panel,
                       ProfileBar& profileBar, std::function<bool()> apply)
        : window_(window),
          keyDialog_(keyDialog),
          panel_(panel),
          profileBar_(profileBar),
          apply_(std::move(apply)) {}

    // Asks the holder and not Dialog(), so that the question does not build the dialog.
    bool IsKeyDialogOpen() const override { return keyDialog_.IsOpen(); }
    bool IsModified() const override { return window_.IsModified(); }
    void SetModified(bool modified) override { window_.SetModified(modified); }
    // The constructor needs a function that is not empty, since calling an empty std::function
    // throws.
    bool ApplyConfiguration() override { return apply_(); }
    // Both conditions must hold; a key dialog that was not built yet counts as closed.
    bool CanAskNow() const override { return window_.isVisible() && !keyDialog_.IsOpen(); }
    void RefreshKeySummaries() override { window_.RefreshKeySummaries(); }
    void ShowActiveProfile(int profile) override;
    void ShowProfileName(const QString& text, const QString& tooltip) override;
    void OpenHelp() override { window_.OpenHelpPage(); }
    QWidget* ParentWidget() override { return &window_; }

  private:
    CTessarinDlg& window_;
    KeyDialogOnDemand& keyDialog_;
    LightingPanel& panel_;
    ProfileBar& profileBar_;
    std::function<bool()> apply_;
};

}  // namespace tessarin
