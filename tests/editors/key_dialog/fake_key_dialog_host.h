/*
 * Takes the main window's place in key dialog tests: a test sets the profile, bank and key
 * rectangles the dialog will be given, then reads the flags and counters its calls left behind.
 */
#pragma once

#include <map>

#include "editors/key_dialog/key_dialog_host.h"

namespace tessarin::testing {

// A main window that only remembers what the dialog asked of it.
class FakeKeyDialogHost : public KeyDialogHost {
  public:
    QRect KeyButtonScreenRect(int controlId) const override {
        // An unknown id gives a null rectangle; find is used because operator[] would insert and
        // cannot be called on a const map.
        const auto found = keyRects.find(controlId);
        return found == keyRects.end() ? QRect() : found->second;
    }
    void ShowKeyBeingEdited(int controlId, bool beingEdited) override {
        beingEditedKeys[controlId] = beingEdited;
    }
    void ShowKeyAssigned(int controlId, bool assigned) override {
        assignedKeys[controlId] = assigned;
    }
    void SetModified(bool on) override { modified = on; }
    void RefreshKeySummaries() override { ++summaryRefreshes; }
    int CurrentProfile() const override { return profile; }
    KeyBank CurrentBank() const override { return bank; }
    void OpenHelp() override { ++helpOpened; }

    std::map<int, QRect> keyRects;
    std::map<int, bool> beingEditedKeys;
    std::map<int, bool> assignedKeys;
    bool modified = false;
    int summaryRefreshes = 0;
    int profile = 0;
    KeyBank bank = KeyBank::A;
    int helpOpened = 0;
};

}  // namespace tessarin::testing
