/*
 * Runs the profile manager, a list of profile files in which the row number stands for the
 * keyboard profile. SetUp prepares the window and rebuilds the list at each opening; DoModal and
 * Open differ in how they show it and how they treat a failed setup. Adding, loading, deleting and
 * checking rows change the list and enable Apply, and ApplyChoices then stores the paths and
 * switches the keyboard. The filling_ flag keeps the dialog's own changes to check marks from
 * being taken for the user's.
 */
#include "profiles/manager/profile_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"
#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "device/transport/transfer_result.h"
#include "model/profile/profile_file.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"
#include "presentation/skin/focus_frame.h"
#include "presentation/skin/placement.h"
#include "presentation/skin/skin_store.h"
#include "shell/app_paths.h"
#include "shell/settings/application_profile.h"

namespace tessarin {
namespace {

constexpr char kSection[] = "BUTTONINFO";
// The check item of a row carries the full path under this role. The visible columns show only the
// stem and the folder, from which the extension could not be recovered.
constexpr int kPathRole = Qt::UserRole;

std::filesystem::path ProfileSkinFile() {
    return GetAppPaths().programFolder / "Skins" / "Profile.ini";
}

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The folder as the list shows it: with its trailing separator.
QString FolderText(const std::filesystem::path& file) {
    QString folder = FromPath(file.parent_path());
    // The root folder's path ends in a separator already: "/a.fwc" shows "/", while "/home/a.fwc"
    // shows "/home/".
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

// At least two digits: 0 gives PROFILE00, which holds the row count, and 7 gives PROFILE07.
std::u16string ValueName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", "PROFILE", number);
    return std::u16string(name, name + std::char_traits<char>::length(name));
}

std::u16string ToU16(const QString& text) {
    // QString holds UTF-16 already, so the units are copied as they are, with no conversion.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QString LanguageText(std::string_view key) {
    return QString::fromStdU16String(LangText(key));
}

// The names assistive technology reads for the buttons, which show pictures only.
struct ButtonName {
    int id;
    std::string_view key;
};

// The order here is also the tab order, which the constructor builds from it. An id that Button()
// does not list would name the Apply button instead.
constexpr std::array<ButtonName, 6> kButtonNames = {{
    {1010, "ACC_PROFILE_ADD"},
    {1008, "ACC_PROFILE_LOAD"},
    {1011, "ACC_PROFILE_DELETE"},
    {1012, "PROFILE_APPLY"},
    {1, "PROFILE_OK"},
    {2, "PROFILE_CANCLE"},
}};

}  // namespace

// Makes and connects the widgets once; skin, positions and rows are left to SetUp, which runs at
// each opening. The widgets have the dialog as parent, so Qt deletes them with it.
CTessarin_DlgProfile::CTessarin_DlgProfile(ProfileSwitching& switching, ProfileFileDialogs dialogs,
                                           QWidget* parent)
    : CBaseDialog(ProfileSkinFile(), parent),
      switching_(switching),
      dialogs_(std::move(dialogs)),
      list_(new QTableWidget(0, 3, this)),
      ok_(new CPngButton(this)),
      cancel_(new CPngButton(this)),
      add_(new CPngButton(this)),
      load_(new CPngButton(this)),
      delete_(new CPngButton(this)),
      apply_(new CPngButton(this)) {
    setModal(true);
    // The column titles are literal, in every language.
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("激活"), QStringLiteral("名称"), QStringLiteral("路径")});
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setColumnWidth(kActiveColumn, 60);
    list_->setColumnWidth(kNameColumn, 120);
    list_->setColumnWidth(kFolderColumn, 230);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    // Tab leaves the list; the arrow keys move in it and Space checks the row's box.
    list_->setTabKeyNavigation(false);
    // The signal comes for changes made by code as well as by the user, which is why OnItemChanged
    // looks at filling_.
    QObject::connect(list_, &QTableWidget::itemChanged, this,
                     [this](QTableWidgetItem* item) { OnItemChanged(item); });
    const std::array<std::pair<CPngButton*, void (CTessarin_DlgProfile::*)()>, 6> actions = {{
        {ok_, &CTessarin_DlgProfile::OnOk},
        {cancel_, &CTessarin_DlgProfile::OnCancel},
        {add_, &CTessarin_DlgProfile::OnAdd},
        {load_, &CTessarin_DlgProfile::OnLoad},
        {delete_, &CTessarin_DlgProfile::OnDelete},
        {apply_, &CTessarin_DlgProfile::OnApply},
    }};
    for (const auto& [button, action] : actions) {
        // The member pointer is captured by value, because the local table is gone by the time a
        // button is clicked.
        QObject::connect(button, &CPngButton::clicked, this, [this, action] { (this->*action)(); });
    }
    // Reading order: the list, then the buttons from left to right.
    QWidget* previous = list_;
    for (const ButtonName& name : kButtonNames) {
        setTabOrder(previous, &Button(name.id));
        previous = &Button(name.id);
    }
    new FocusFrame(*this);
    switching_.SetManager(this);
}

CTessarin_DlgProfile::~CTessarin_DlgProfile() {
    // The switching object must outlive the dialog; clearing the pointer keeps it from holding a
    // destroyed manager.
    switching_.SetManager(nullptr);
}

CPngButton& CTessarin_DlgProfile::Button(int id) {
    switch (id) {
        case 1:
            return *ok_;
        case 2:
            return *cancel_;
        case 1010:
            return *add_;
        case 1008:
            return *load_;
        case 1011:
            return *delete_;
        // This is where 1012 ends up.
        default:
            return *apply_;
    }
}

// Prepares the window afresh. When it answers false, openCount_ has not been raised, so a failed
// opening does not count as open.
bool CTessarin_DlgProfile::SetUp() {
    if (!LoadSkin()) {
        return false;
    }
    // The fourth picture, for disabled buttons, is the pressed one again; FillOnce opens that file
    // once and both surfaces share it.
    const std::array<std::filesystem::path, 4> pictures = {
        "Skins/Profile_normal.jpg", "Skins/Profile_over.jpg", "Skins/Profile_down.jpg",
        "Skins/Profile_down.jpg"};
    // From the second opening on this only repeats the first answer and reads no files.
    if (!GetSkinStore().FillOnce(SkinDialogKind::Profile, pictures, size())) {
        return false;
    }
    ++openCount_;
    const int first = SurfacesOf(SkinDialogKind::Profile).first;
    SkinStore& store = GetSkinStore();
    const ButtonStateSurfaces looks{.normal = store.Surface(first),
                                    .over = store.Surface(first + 1),
                                    .pressed = store.Surface(first + 2),
                                    .disabled = store.Surface(first + 3),
                                    .checked = store.Surface(first + 2)};
    const std::array<std::pair<CPngButton*, const char*>, 6> placed = {{
        {ok_, "CONTROL_OK"},
        {cancel_, "CONTROL_CANCEL"},
        {add_, "FUNC_ADD"},
        {load_, "FUNC_LOAD"},
        {delete_, "FUNC_DELETE"},
        {apply_, "CONTROL2_APPLY"},
    }};
    for (const auto& [button, key] : placed) {
        PlaceImageButton(*button, SkinFile(), kSection, key, looks);
    }
    PlaceControl(*list_, SkinFile(), kSection, "PROGRAM_LIST");
    SetNames();

    filling_ = true;
    list_->setRowCount(0);
    // Each keyboard profile starts as a row for the same working file; only the row number tells
    // them apart.
    for (int row = 0; row < kKeyboardProfileCount; ++row) {
        AddRow(WorkingProfilePath());
    }
    filling_ = false;
    const int active = GetActiveProfile();
    // With a number outside the range, such as -1, no row is checked.
    if (active >= 0 && active < kKeyboardProfileCount) {
        ShowActiveRow(active);
    }
    SetApplyPending(false);
    return true;
}

// A failed setup ends the process at once, without destructors or exit handlers, whereas Open
// reports the same failure to its caller.
int CTessarin_DlgProfile::DoModal() {
    if (!SetUp()) {
        std::_Exit(0);
    }
    return exec();
}

bool CTessarin_DlgProfile::Open() {
    if (!SetUp()) {
        return false;
    }
    // Returns at once, while exec() in DoModal waits until Close calls done().
    show();
    return true;
}

void CTessarin_DlgProfile::CloseIfOpen() {
    // Goes by the count that SetUp raises and Close lowers, so a call while the dialog is closed
    // does nothing.
    if (openCount_ > 0) {
        OnCancel();
    }
}

// Called from SetUp rather than the constructor, so the texts are fetched again at each opening.
void CTessarin_DlgProfile::SetNames() {
    const QString title = LanguageText("ACC_PROFILE_DIALOG");
    setWindowTitle(title);
    setAccessibleName(title);
    list_->setAccessibleName(LanguageText("ACC_PROFILE_LIST"));
    for (const ButtonName& name : kButtonNames) {
        Button(name.id).setAccessibleName(LanguageText(name.key));
    }
}

void CTessarin_DlgProfile::AddRow(const std::filesystem::path& file) {
    // Restored at the end rather than cleared: SetUp calls with the flag raised and still needs it
    // afterwards, while OnAdd and OnLoad call with it down.
    const bool wasFilling = filling_;
    filling_ = true;
    const int row = list_->rowCount();
    list_->insertRow(row);
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    check->setCheckState(Qt::Unchecked);
    check->setData(kPathRole, FromPath(file));
    // The check box shows no text; assistive technology reads which file it makes active.
    check->setData(Qt::AccessibleTextRole,
                   QString::fromStdU16String(FormatWithText(LangText("ACC_PROFILE_ACTIVE"),
                                                            Utf16FromUtf8(file.stem().string()))));
    // The table owns the items from here on. CheckedRow, ShowActiveRow and ApplyChoices use the
    // check item without a null test, so no row may lack one.
    list_->setItem(row, kActiveColumn, check);
    list_->setItem(row, kNameColumn, new QTableWidgetItem(FromPath(file.stem())));
    list_->setItem(row, kFolderColumn, new QTableWidgetItem(FolderText(file)));
    filling_ = wasFilling;
}

// Gives -1 when no row is checked, which is allowed: ApplyChoices then sends no switch to the
// keyboard.
int CTessarin_DlgProfile::CheckedRow() const {
    for (int row = 0; row < list_->rowCount(); ++row) {
        if (list_->item(row, kActiveColumn)->checkState() == Qt::Checked) {
            return row;
        }
    }
    return -1;
}

// One check mark at most: checking a row unchecks the others.
void CTessarin_DlgProfile::OnItemChanged(QTableWidgetItem* item) {
    if (filling_ || item->column() != kActiveColumn) {
        return;
    }
    if (item->checkState() == Qt::Checked) {
        // Unchecking a row emits itemChanged from inside this handler; the flag makes the nested
        // call return at once.
        filling_ = true;
        for (int row = 0; row < list_->rowCount(); ++row) {
            if (row != item->row()) {
                list_->item(row, kActiveColumn)->setCheckState(Qt::Unchecked);
            }
        }
        filling_ = false;
    }
    // Reached when a mark is removed too, so leaving no row checked is also a change to apply.
    SetApplyPending(true);
}

// Shows a state that is already in force, not a choice of the user's, so Apply ends up disabled.
// An index without a row leaves all rows unchecked.
void CTessarin_DlgProfile::ShowActiveRow(int profile) {
    filling_ = true;
    for (int row = 0; row < list_->rowCount(); ++row) {
        list_->item(row, kActiveColumn)
            ->setCheckState(row == profile ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    SetApplyPending(false);
}

void CTessarin_DlgProfile::SetApplyPending(bool pending) {
    applyPending_ = pending;
    apply_->setEnabled(pending);
}

void CTessarin_DlgProfile::OnAdd() {
    EnsureDataFolder();
    const std::u16string newName = LangText("PROFILE_NEW");
    const std::filesystem::path start = GetAppPaths().dataFolder / std::filesystem::path(newName);
    const std::optional<std::filesystem::path> file =
        dialogs_.save ? dialogs_.save(this, start) : std::nullopt;
    if (!file) {
        return;
    }
    // The file is created right away, not on Apply, so it remains when the dialog is cancelled
    // later.
    if (!NewProfileImage(*file, 0, ImageDestination::File)) {
        constexpr std::string_view kKey = "PROFILE_WRITE_FAILED";
        MessageBoxRequest request;
        request.key = std::string(kKey);
        request.text = FormatWithText(LangText(kKey), Utf16FromUtf8(file->string()));
        request.owner = this;
        ShowMessageBox(request);
        return;
    }
    AddRow(*file);
    SetApplyPending(true);
}

void CTessarin_DlgProfile::OnLoad() {
    EnsureDataFolder();
    const std::optional<std::filesystem::path> file =
        dialogs_.open ? dialogs_.open(this, GetAppPaths().dataFolder / "*.fwc") : std::nullopt;
    if (!file) {
        return;
    }
    // Only the path enters the list; the file's contents are not looked at here.
    AddRow(*file);
    SetApplyPending(true);
}

void CTessarin_DlgProfile::OnDelete() {
    const QList<QTableWidgetSelectionRange> selected = list_->selectedRanges();
    if (selected.isEmpty()) {
        return;
    }
    // The rows below move up and so stand for other profiles: with row 0 deleted, the former row 1
    // is stored as PROFILE01.
    list_->removeRow(selected.front().topRow());
    SetApplyPending(true);
}

void CTessarin_DlgProfile::OnApply() {
    ApplyChoices();
}

// False only when the unapplied edits could not be settled, which keeps the dialog open after OK.
// A switch the keyboard refuses is told, but the remaining steps still run and the answer is true.
bool CTessarin_DlgProfile::ApplyChoices() {
    // The window's unapplied edits go into the profiles they were made for, or are discarded,
    // before the keyboard moves on; when they cannot be written nothing moves.
    if (!switching_.SettleUnappliedEdits()) {
        return false;
    }
    const int rows = list_->rowCount();
    // Rows count from 0 and entries from 1, as number 0 is kept for the count: two rows write
    // PROFILE01, PROFILE02 and then PROFILE00 with the value 2.
    for (int row = 0; row < rows; ++row) {
        const QString path = list_->item(row, kActiveColumn)->data(kPathRole).toString();
        WriteProfileString(kProfilesSection, ValueName(row + 1), ToU16(path));
    }
    WriteProfileString(kProfilesSection, ValueName(0), ToU16(QString::number(rows)));
    const int checked = CheckedRow();
    // The range is tested first, so a check mark below the keyboard's own rows switches nothing
    // and raises no error.
    if (checked >= 0 && checked < kKeyboardProfileCount &&
        SetActiveProfile(checked) != kResultSuccess) {
        // No profile has the number -1, so the shared state stops naming one that may no longer be
        // active.
        GetDeviceState().activeProfile.store(-1);
        constexpr std::string_view kKey = "PROFILE_SWITCH_FAILED";
        MessageBoxRequest request;
        request.key = std::string(kKey);
        request.text = LangText(kKey);
        request.owner = this;
        ShowMessageBox(request);
    }
    // These steps follow a failed switch as well, which is why the window is given
    // GetActiveProfile() and not the checked row.
    switching_.SyncFromKeyboard(false);
    switching_.BuildProfileMenu(false);
    SetApplyPending(false);
    switching_.Host().SetModified(false);
    switching_.Host().ShowActiveProfile(GetActiveProfile());
    return true;
}

void CTessarin_DlgProfile::OnOk() {
    if (ApplyChoices()) {
        Close(QDialog::Accepted);
    }
}

void CTessarin_DlgProfile::OnCancel() {
    // Changes since the last Apply are dropped without a question; the next SetUp builds the list
    // anew.
    SetApplyPending(false);
    Close(QDialog::Rejected);
}

void CTessarin_DlgProfile::Close(int result) {
    // Keeps the count from falling below 0 when Close comes without a counted opening.
    if (openCount_ > 0) {
        --openCount_;
    }
    done(result);
}

void CTessarin_DlgProfile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        switching_.Host().OpenHelp();
        // Accepted so that the key goes no further; other keys keep the base dialog's handling.
        event->accept();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

}  // namespace tessarin
