#pragma once

#include <QString>

class QWidget;

namespace tessarin {

// What profile switching, the profile manager, backup and restore need from the main window
// and its other dialogs. The program plugs in its main window; tests use a double. Every call
// runs on the user-interface thread.
class ProfileHost {
  public:
    virtual ~ProfileHost() = default;

    virtual bool IsKeyDialogOpen() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // The window's Apply (command 1006): writes the unapplied changes into the keyboard. True
    // when nothing is left unapplied.
    virtual bool ApplyConfiguration() = 0;
    // Whether a question can be shown now: the main window is shown and the key dialog closed.
    virtual bool CanAskNow() const = 0;
    // Repaints the key buttons from the model for the active profile. The model lock is held.
    virtual void RefreshKeySummaries() = 0;
    // Checks profile button 0-2 and shows its lighting, or checks none for any other value;
    // sends nothing to the keyboard.
    virtual void ShowActiveProfile(int profile) = 0;
    // The profile name button 1005: its text and tooltip.
    virtual void ShowProfileName(const QString& text, const QString& tooltip) = 0;
    virtual void OpenHelp() = 0;
    // Owner of the dialogs and message boxes.
    virtual QWidget* ParentWidget() = 0;
};

}  // namespace tessarin
