#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <vector>

#include "following/front_program.h"
#include "following/program_rules.h"

namespace tessarin {

// "Profiles for programs": the rules that switch the keyboard's profile when another program
// comes to the front. The list of rules; a program (offered from the windows open now, or
// typed), how it is matched and its profile, with Set (adds the rule, or changes the rule of
// that program) and Remove; the profile of every other program; the on/off switch. OK writes
// the rules into the settings store, Cancel forgets the changes.
class ProgramRulesDialog : public QDialog {
  public:
    struct Parts {
        // The session tells which program is in front; otherwise the dialog says so.
        bool available = true;
        std::function<std::vector<FrontProgram>()> openPrograms;
        // After the rules were written.
        std::function<void()> saved;
    };

    explicit ProgramRulesDialog(Parts parts, QWidget* parent = nullptr);

    // Reads the rules and the open programs, sets the texts, and shows the dialog.
    void Open();
    // The rules as the dialog holds them now.
    const ProgramRules& Rules() const { return rules_; }

    QCheckBox& FollowingSwitch() { return *following_; }
    QTableWidget& RuleList() { return *list_; }
    QComboBox& ProgramBox() { return *program_; }
    QComboBox& KindBox() { return *kind_; }
    QComboBox& ProfileBox() { return *profile_; }
    QComboBox& DefaultBox() { return *default_; }
    QPushButton& SetButton() { return *set_; }
    QPushButton& RemoveButton() { return *remove_; }
    QPushButton& OkButton() { return *ok_; }
    QLabel& Notice() { return *notice_; }

  protected:
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SetTexts();
    void FillPrograms();
    void ShowRules();
    void ShowSelectedRule();
    void SetRuleFromEditors();
    void RemoveSelectedRule();

    Parts parts_;
    ProgramRules rules_;
    QCheckBox* following_;
    QLabel* unavailable_;
    QTableWidget* list_;
    QLabel* programLabel_;
    QComboBox* program_;
    QLabel* kindLabel_;
    QComboBox* kind_;
    QLabel* profileLabel_;
    QComboBox* profile_;
    QPushButton* set_;
    QPushButton* remove_;
    QLabel* defaultLabel_;
    QComboBox* default_;
    QLabel* notice_;  // why the last Set or OK did nothing
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace tessarin
