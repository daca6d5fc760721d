#pragma once

#include <QTableWidget>

#include <filesystem>

#include "presentation/skin/base_dialog.h"
#include "presentation/skin/png_button.h"
#include "profiles/files/profile_file_dialogs.h"
#include "profiles/switching/profile_manager_link.h"
#include "profiles/switching/profile_switching.h"

namespace tessarin {

// The profile manager (dialog 131): a list of profile files with a check mark for the active
// keyboard profile, Add (1010), Load (1008), Delete (1011), Apply (1012), OK and Cancel; F1
// opens the help. Modal; the list is rebuilt at every opening. Tab goes from the list to the
// buttons in reading order; in the list the arrows move and Space checks a row.
class CTessarin_DlgProfile : public CBaseDialog, public ProfileManagerLink {
  public:
    enum Column { kActiveColumn = 0, kNameColumn, kFolderColumn };

    CTessarin_DlgProfile(ProfileSwitching& switching, ProfileFileDialogs dialogs,
                         QWidget* parent = nullptr);
    ~CTessarin_DlgProfile() override;
    CTessarin_DlgProfile(const CTessarin_DlgProfile&) = delete;
    CTessarin_DlgProfile& operator=(const CTessarin_DlgProfile&) = delete;

    // Sets the dialog up and runs it. Ends the process (exit code 0) when its pictures cannot
    // be loaded. Returns the dialog's result.
    int DoModal();
    // Sets the dialog up and shows it without waiting; false when a picture is missing.
    bool Open();
    // Cancels the dialog when it is open.
    void CloseIfOpen();

    bool IsOpen() const override { return openCount_ > 0; }
    bool IsApplyPending() const override { return applyPending_; }
    void ShowActiveRow(int profile) override;

    QTableWidget& List() { return *list_; }
    CPngButton& Button(int id);
    // The row checked, -1 when none.
    int CheckedRow() const;

    void OnAdd();
    void OnLoad();
    void OnDelete();
    void OnApply();
    // False when the window's unapplied edits could not be written: nothing else happened.
    bool ApplyChoices();
    void OnOk();
    void OnCancel();

    // Esc and closing the window cancel.
    void reject() override { OnCancel(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool SetUp();
    // The dialog's, the list's and the buttons' names in the current language.
    void SetNames();
    void AddRow(const std::filesystem::path& file);
    void SetApplyPending(bool pending);
    void OnItemChanged(QTableWidgetItem* item);
    void Close(int result);

    ProfileSwitching& switching_;
    ProfileFileDialogs dialogs_;
    QTableWidget* list_;  // 1007
    CPngButton* ok_;      // 1
    CPngButton* cancel_;  // 2
    CPngButton* add_;     // 1010
    CPngButton* load_;    // 1008
    CPngButton* delete_;  // 1011
    CPngButton* apply_;   // 1012
    int openCount_ = 0;
    bool applyPending_ = false;
    bool filling_ = false;
};

}  // namespace tessarin
