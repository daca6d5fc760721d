/*
 * Edits a working copy of the program rules, which reaches the settings store only through accept.
 * Open replaces the copy with the stored rules and fills the widgets from it; Set and Remove
 * change the copy and redraw the list. A list row has the same index as its rule in rules_.rules,
 * so a change to that vector must be followed by ShowRules before a selected row is used. The box
 * indexes carry meaning too: the kind box follows kKindTexts, the profile box holds the profile
 * itself, and the default box holds the profile plus one.
 */
#include "mainwindow/program_rules/program_rules_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include <string>
#include <string_view>

#include "common/text.h"
#include "following/rules_store.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

// Item data of the program box: the kind box index under which the offered name is to be matched.
constexpr int kKindRole = Qt::UserRole + 1;

QString Text(std::string_view key) {
    const std::u16string text = LangText(key);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ProfileText(int profile) {
    // Profiles count from 0 in the rules and from 1 in the texts, so profile 0 is shown with the
    // number 1.
    const std::u16string text = FormatWithNumber(LangText("PROGRAM_RULES_PROFILE"), profile + 1);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The match kinds in the order of the kind box, with their texts.
struct KindKey {
    MatchKind kind;
    std::string_view key;
};
// The position here is also the item index in the kind box. The loops that run to 3 depend on this
// length, so a new kind needs them changed as well.
constexpr KindKey kKindTexts[] = {
    {MatchKind::ExePath, "PROGRAM_RULES_BY_PATH"},
    {MatchKind::WindowClass, "PROGRAM_RULES_BY_CLASS"},
    {MatchKind::AppId, "PROGRAM_RULES_BY_APP_ID"},
};

int KindIndex(MatchKind kind) {
    for (int i = 0; i < 3; ++i) {
        if (kKindTexts[i].kind == kind) {
            return i;
        }
    }
    // A kind that is not in the table is shown as the first one, the executable's path.
    return 0;
}

QString KindName(MatchKind kind) {
    return Text(kKindTexts[KindIndex(kind)].key);
}

}  // namespace

// The widgets are created with the dialog as parent, so Qt deletes them with it. They get no texts
// here; SetTexts supplies those at each Open.
ProgramRulesDialog::ProgramRulesDialog(Parts parts, QWidget* parent)
    : QDialog(parent),
      parts_(std::move(parts)),
      following_(new QCheckBox(this)),
      unavailable_(new QLabel(this)),
      list_(new QTableWidget(0, 3, this)),
      programLabel_(new QLabel(this)),
      program_(new QComboBox(this)),
      kindLabel_(new QLabel(this)),
      kind_(new QComboBox(this)),
      profileLabel_(new QLabel(this)),
      profile_(new QComboBox(this)),
      set_(new QPushButton(this)),
      remove_(new QPushButton(this)),
      defaultLabel_(new QLabel(this)),
      default_(new QComboBox(this)),
      notice_(new QLabel(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    unavailable_->setWordWrap(true);
    notice_->setWordWrap(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, 300);
    // Tab then leaves the list for the next widget instead of walking through its cells.
    list_->setTabKeyNavigation(false);
    program_->setEditable(true);
    // Text confirmed with Enter stays in the edit line and is not added to the offered programs.
    program_->setInsertPolicy(QComboBox::NoInsert);
    program_->setMinimumContentsLength(30);
    // The items are made once, still empty. SetTexts only renames them, so their indexes hold when
    // the texts are set again.
    for (int i = 0; i < 3; ++i) {
        kind_->addItem(QString());
        profile_->addItem(QString());
    }
    // One entry more than there are profiles: entry 0 stands for a default profile of -1, and
    // entries 1-3 for profiles 0-2.
    for (int i = 0; i < 4; ++i) {
        default_->addItem(QString());
    }
    programLabel_->setBuddy(program_);
    kindLabel_->setBuddy(kind_);
    profileLabel_->setBuddy(profile_);
    defaultLabel_->setBuddy(default_);
    ok_->setDefault(true);
    // A push button in a dialog otherwise becomes the default button when it gets the focus; with
    // this off for Set and Remove, Enter stays with OK.
    set_->setAutoDefault(false);
    remove_->setAutoDefault(false);

    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelectedRule(); });
    // This signal comes from the user's choice, not from changes made in code, so FillPrograms and
    // ShowSelectedRule do not set the kind through it.
    connect(program_, &QComboBox::activated, this, [this](int index) {
        const QVariant kind = program_->itemData(index, kKindRole);
        if (kind.isValid()) {
            kind_->setCurrentIndex(kind.toInt());
        }
    });
    connect(set_, &QPushButton::clicked, this, [this] { SetRuleFromEditors(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveSelectedRule(); });
    // QDialog::accept is virtual, so the click reaches the override below, which writes the rules
    // before closing.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* editors = new QGridLayout;
    editors->addWidget(programLabel_, 0, 0);
    editors->addWidget(program_, 0, 1, 1, 3);
    editors->addWidget(kindLabel_, 1, 0);
    editors->addWidget(kind_, 1, 1);
    editors->addWidget(profileLabel_, 1, 2);
    editors->addWidget(profile_, 1, 3);
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addStretch();
    ruleButtons->addWidget(set_);
    ruleButtons->addWidget(remove_);
    auto* others = new QHBoxLayout;
    others->addWidget(defaultLabel_);
    others->addWidget(default_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(following_);
    layout->addWidget(unavailable_);
    layout->addWidget(list_, 1);
    layout->addLayout(editors);
    layout->addLayout(ruleButtons);
    layout->addLayout(others);
    layout->addWidget(notice_);
    layout->addLayout(buttons);
    setTabOrder(following_, list_);
    setTabOrder(list_, program_);
    setTabOrder(program_, kind_);
    setTabOrder(kind_, profile_);
    setTabOrder(profile_, set_);
    setTabOrder(set_, remove_);
    setTabOrder(remove_, default_);
    setTabOrder(default_, ok_);
    setTabOrder(ok_, cancel_);
    resize(560, 420);
}

void ProgramRulesDialog::Open() {
    const RulesRead read = ReadProgramRules();
    // Reading again at each Open drops whatever a cancelled session had left in the working copy.
    rules_ = read.rules;
    SetTexts();
    notice_->setText(read.readable ? QString() : Text("PROGRAM_RULES_UNREADABLE"));
    notice_->setVisible(!read.readable);
    unavailable_->setVisible(!parts_.available);
    following_->setChecked(rules_.following);
    // Moves -1 to entry 0 and profile 2 to entry 3; accept takes the one off again.
    default_->setCurrentIndex(rules_.defaultProfile + 1);
    FillPrograms();
    ShowRules();
    show();
    raise();
    activateWindow();
}

void ProgramRulesDialog::SetTexts() {
    setWindowTitle(Text("PROGRAM_RULES_TITLE"));
    setAccessibleName(windowTitle());
    following_->setText(Text("PROGRAM_RULES_FOLLOW"));
    unavailable_->setText(Text("PROGRAM_RULES_NOT_AVAILABLE"));
    list_->setHorizontalHeaderLabels({Text("PROGRAM_RULES_PROGRAM"), Text("PROGRAM_RULES_MATCH"),
                                      Text("PROGRAM_RULES_PROFILE_COLUMN")});
    list_->setAccessibleName(Text("PROGRAM_RULES_LIST"));
    programLabel_->setText(Text("PROGRAM_RULES_PROGRAM_LABEL"));
    program_->setAccessibleName(Text("PROGRAM_RULES_PROGRAM"));
    kindLabel_->setText(Text("PROGRAM_RULES_MATCH_LABEL"));
    kind_->setAccessibleName(Text("PROGRAM_RULES_MATCH"));
    profileLabel_->setText(Text("PROGRAM_RULES_PROFILE_LABEL"));
    profile_->setAccessibleName(Text("PROGRAM_RULES_PROFILE_COLUMN"));
    for (int i = 0; i < 3; ++i) {
        kind_->setItemText(i, Text(kKindTexts[i].key));
        profile_->setItemText(i, ProfileText(i));
        // Shifted by one, because entry 0 is the choice that names no profile.
        default_->setItemText(i + 1, ProfileText(i));
    }
    default_->setItemText(0, Text("PROGRAM_RULES_LEAVE"));
    defaultLabel_->setText(Text("PROGRAM_RULES_OTHERS"));
    default_->setAccessibleName(Text("PROGRAM_RULES_OTHERS"));
    set_->setText(Text("PROGRAM_RULES_SET"));
    remove_->setText(Text("PROGRAM_RULES_REMOVE"));
    ok_->setText(Text("LANG_ABOUT_OK"));
    cancel_->setText(Text("PROGRAM_RULES_CANCEL"));
}

// Each open program twice: by its executable's path and by its window class.
void ProgramRulesDialog::FillPrograms() {
    // Clearing and refilling the box would change the edit line, so the text is kept and put back
    // at the end.
    const QString typed = program_->currentText();
    program_->clear();
    if (parts_.openPrograms) {
        for (const FrontProgram& program : parts_.openPrograms()) {
            // One entry is added for each name that is not empty, up to three for a program, and
            // each carries the kind that goes with it.
            if (!program.exePath.empty()) {
                program_->addItem(
                    QString::fromStdString(std::string(WithoutDeletedMark(program.exePath))));
                program_->setItemData(program_->count() - 1, KindIndex(MatchKind::ExePath),
                                      kKindRole);
            }
            if (!program.windowClass.empty()) {
                program_->addItem(QString::fromStdString(program.windowClass));
                program_->setItemData(program_->count() - 1, KindIndex(MatchKind::WindowClass),
                                      kKindRole);
            }
            if (!program.appId.empty()) {
                program_->addItem(QString::fromStdString(program.appId));
                program_->setItemData(program_->count() - 1, KindIndex(MatchKind::AppId),
                                      kKindRole);
            }
        }
    }
    program_->setEditText(typed);
}

void ProgramRulesDialog::ShowRules() {
    list_->setRowCount(static_cast<int>(rules_.rules.size()));
    for (int row = 0; row < list_->rowCount(); ++row) {
        const ProgramRule& rule = rules_.rules[static_cast<std::size_t>(row)];
        // The table takes ownership of the new item and deletes the one it replaces.
        list_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rule.program)));
        list_->setItem(row, 1, new QTableWidgetItem(KindName(rule.kind)));
        list_->setItem(row, 2, new QTableWidgetItem(ProfileText(rule.profile)));
    }
    // Set here as well, since redrawing the list need not raise a selection change.
    remove_->setEnabled(!list_->selectedItems().isEmpty());
}

void ProgramRulesDialog::ShowSelectedRule() {
    const QList<QTableWidgetItem*> selected = list_->selectedItems();
    remove_->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) {
        return;
    }
    // Whole rows are selected, one at a time, so the first selected item is enough to find the
    // rule. Loading it into the editors lets Set change it.
    const ProgramRule& rule = rules_.rules[static_cast<std::size_t>(selected.front()->row())];
    program_->setEditText(QString::fromStdString(rule.program));
    kind_->setCurrentIndex(KindIndex(rule.kind));
    profile_->setCurrentIndex(rule.profile);
}

void ProgramRulesDialog::SetRuleFromEditors() {
    ProgramRule rule;
    // A box without a current entry reports -1, which is taken as the first entry here and for the
    // profile below.
    rule.kind = kKindTexts[kind_->currentIndex() < 0 ? 0 : kind_->currentIndex()].kind;
    rule.program = program_->currentText().trimmed().toStdString();
    rule.profile = profile_->currentIndex() < 0 ? 0 : profile_->currentIndex();
    const bool controls = std::any_of(rule.program.begin(), rule.program.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters: the UTF-8 byte 0xC3 would be -61, below 0x20, and an
        // accented name would be refused.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    // A path must be absolute: "/usr/bin/editor" passes and "editor" does not, though "editor" is
    // accepted for the other two kinds. Text of spaces alone is empty after trimming.
    if (rule.program.empty() || controls ||
        (rule.kind == MatchKind::ExePath && !rule.program.starts_with('/'))) {
        notice_->setText(Text(rule.kind == MatchKind::ExePath ? "PROGRAM_RULES_NEED_PATH"
                                                              : "PROGRAM_RULES_NEED_NAME"));
        notice_->show();
        program_->setFocus();
        return;
    }
    notice_->hide();
    SetRule(rules_, rule);
    ShowRules();
    // The rule may be new or a changed one, so its row is looked up by program rather than assumed
    // to be the last.
    for (int row = 0; row < list_->rowCount(); ++row) {
        if (SameProgram(rules_.rules[static_cast<std::size_t>(row)], rule)) {
            list_->selectRow(row);
        }
    }
}

void ProgramRulesDialog::RemoveSelectedRule() {
    const QList<QTableWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = selected.front()->row();
    rules_.rules.erase(rules_.rules.begin() + row);
    ShowRules();
    if (!rules_.rules.empty()) {
        // Selects the rule that moved into the gap, or the new last one: after removing row 2 of
        // three rows, min(2, 1) gives row 1.
        list_->selectRow(std::min(row, list_->rowCount() - 1));
    }
}

void ProgramRulesDialog::accept() {
    rules_.following = following_->isChecked();
    rules_.defaultProfile = default_->currentIndex() - 1;
    if (!WriteProgramRules(rules_)) {
        MessageBoxRequest request;
        request.key = "PROGRAM_RULES_NOT_SAVED";
        request.text = LangText(request.key);
        request.owner = this;
        ShowMessageBox(request);
        return;  // the dialog stays, with what the user made
    }
    // Told only after a successful write, and before the dialog closes.
    if (parts_.saved) {
        parts_.saved();
    }
    QDialog::accept();
}

void ProgramRulesDialog::keyPressEvent(QKeyEvent* event) {
    // Only with the focus in the list does Delete remove a rule; other keys go on to QDialog,
    // which handles Enter and Escape.
    if (event->key() == Qt::Key_Delete && focusWidget() == list_) {
        RemoveSelectedRule();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tessarin
