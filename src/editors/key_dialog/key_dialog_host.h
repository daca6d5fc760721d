#pragma once

#include <QRect>

#include "device/events/main_window_port.h"

namespace tessarin {

// What the key assignment dialog needs of the main window. The main window implements it; the
// dialog's tests use a fake.
class KeyDialogHost {
  public:
    virtual ~KeyDialogHost() = default;

    // The key button's rectangle in screen coordinates; empty when the window has no such
    // button.
    virtual QRect KeyButtonScreenRect(int controlId) const = 0;
    // The being-edited look while the dialog is open for the key (true), the ordinary look
    // again when it closes (false).
    virtual void ShowKeyBeingEdited(int controlId, bool beingEdited) = 0;
    // The key's assigned look (its checked state) after an Apply.
    virtual void ShowKeyAssigned(int controlId, bool assigned) = 0;

    // Marks the configuration modified (enables the main window's Apply).
    virtual void SetModified(bool modified) = 0;
    // Rebuilds every key button's assigned look and tooltip from the model.
    virtual void RefreshKeySummaries() = 0;

    // The keyboard's active profile 0-2; -1 when it is not known.
    virtual int CurrentProfile() const = 0;
    // The G key bank the keyboard reports.
    virtual KeyBank CurrentBank() const = 0;

    // Opens the help's first page (F1).
    virtual void OpenHelp() = 0;
};

}  // namespace tessarin
