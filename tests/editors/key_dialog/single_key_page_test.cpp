/*
 * Tests key capture, the mouse choice and the handling of existing assignments by sending key
 * events to the dialog and reading the entry it stores. A typical test seeds an entry, opens the
 * dialog, presses or clicks, and confirms with OK before it looks at Entry(). The fields of host_
 * show what the dialog reports to its owner. Strings that belong to entries live in Model() and
 * are touched only under ModelLock().
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <mutex>

#include "editors/key_dialog/composite_controls.h"
#include "key_dialog_fixture.h"
#include "model/keys/key_identity.h"
#include "model/profile/model_state.h"

namespace tessarin::testing {
namespace {

using namespace composite;

// Linux input key codes.
constexpr std::uint16_t kKeyA = 30;
constexpr std::uint16_t kKeyB = 48;
constexpr std::uint16_t kKeyEnter = 28;
constexpr std::uint16_t kKeySysRq = 99;
constexpr std::uint16_t kKeyVolumeUp = 115;
constexpr std::uint16_t kKeyLeftMeta = 125;
constexpr std::uint16_t kKeyRightMeta = 126;
constexpr std::uint16_t kKeyCompose = 127;

// For these letter keys the slot is the same number as the key id: B has slot 0x30 and is captured
// as key id 0x30.
constexpr int kASlot = 0x1E;

QString KeyFieldText(Tessarin_DlgComposite& dialog) {
    return static_cast<QLineEdit*>(dialog.Control(kKeyField))->text();
}

void ChooseMouse(Tessarin_DlgComposite& dialog, int row) {
    // A click also emits the clicked signal, which setChecked would not.
    static_cast<QCheckBox*>(dialog.Control(kMouseCheck))->click();
    static_cast<QComboBox*>(dialog.Control(kMouseCombo))->setCurrentIndex(row);
}

TEST_F(KeyDialogTest, APressedKeyIsCapturedAndApplied) {
    Open(kAButton);
    EXPECT_EQ(host_.beingEditedKeys[kAButton], true);
    // Opening alone changes nothing, so Apply becomes available only with the capture below.
    EXPECT_FALSE(dialog().IsApplyEnabled());
    PressAndRelease(kKeyB);
    EXPECT_EQ(dialog().PageKind(), kActionKey);
    EXPECT_EQ(KeyFieldText(dialog()), QString::fromStdU16String(KeyName(0x30)));
    EXPECT_TRUE(dialog().IsApplyEnabled());
    Click(kOk);
    const KeyAction entry = Entry(0, kASlot);
    EXPECT_EQ(entry.type, kActionKey);
    EXPECT_EQ(entry.parameter, 0x30u);
    EXPECT_EQ(entry.code, 0);
    EXPECT_FALSE(dialog().IsOpen());
    EXPECT_EQ(host_.beingEditedKeys[kAButton], false);
    EXPECT_EQ(host_.assignedKeys[kAButton], true);
    EXPECT_TRUE(host_.modified);
    // One OK refreshes the summary once, although it both stores the entry and closes the dialog.
    EXPECT_EQ(host_.summaryRefreshes, 1);
}

TEST_F(KeyDialogTest, TheKeyItselfOrNoKeyStoresTheDefaultFunction) {
    SetEntry(0, kASlot, Action(kActionKey, 0x30));
    Open(kAButton);
    // A key assigned to itself is the same as no assignment, so the entry becomes the default
    // instead of a key action with 0x1E, and the key no longer counts as assigned.
    PressAndRelease(kKeyA);
    Click(kApply);
    EXPECT_EQ(Entry(0, kASlot).type, kActionDefault);
    EXPECT_EQ(host_.assignedKeys[kAButton], false);
    Click(kCancel);

    SetEntry(0, 0x30, Action(kActionDisabled, 0));
    Open(kBButton);
    // Picking the page already counts as a choice, and with an empty field that choice is the
    // default function, which replaces the disabled entry.
    Click(kTabKey);  // a page is picked, but no key is pressed
    Click(kOk);
    EXPECT_EQ(Entry(0, 0x30).type, kActionDefault);
}

TEST_F(KeyDialogTest, MouseRowsGiveTheirKeyIds) {
    // In the order of the rows in the mouse combo box.
    const KeyId expected[] = {kLeftButton, kRightButton, kMiddleButton, kWheelUp, kWheelDown};
    for (int row = 0; row < 5; ++row) {
        Open(kAButton);
        ChooseMouse(dialog(), row);
        Click(kOk);
        EXPECT_EQ(Entry(0, kASlot).type, kActionKey) << row;
        EXPECT_EQ(Entry(0, kASlot).parameter, expected[row]) << row;
    }
    // Opening again shows the stored mouse row.
    Open(kAButton);
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog().Control(kMouseCheck))->isChecked());
    // Row 4 is the last one the loop stored.
    EXPECT_EQ(static_cast<QComboBox*>(dialog().Control(kMouseCombo))->currentIndex(), 4);
    EXPECT_FALSE(dialog().Control(kKeyField)->isEnabled());
}

TEST_F(KeyDialogTest, InMouseModeOrdinaryKeysAreNotCapturedButSuperAndMenuAre) {
    struct Case {
        std::uint16_t evdev;
        KeyId keyId;
    };
    for (const Case& c :
         {Case{kKeyLeftMeta, 0x15B}, Case{kKeyRightMeta, 0x15C}, Case{kKeyCompose, 0x15D}}) {
        Open(kAButton);
        ChooseMouse(dialog(), 1);
        const QString before = KeyFieldText(dialog());
        // In mouse mode B leaves the field as it was, while each of the three keys in the cases
        // takes the place of the chosen mouse row.
        PressAndRelease(kKeyB);
        EXPECT_EQ(KeyFieldText(dialog()), before);
        // Press and release are sent separately to show that the capture happens on the press.
        SendKey(c.evdev, QEvent::KeyPress);
        EXPECT_EQ(KeyFieldText(dialog()), QString::fromStdU16String(KeyName(c.keyId)));
        SendKey(c.evdev, QEvent::KeyRelease);
        Click(kOk);
        EXPECT_EQ(Entry(0, kASlot).type, kActionKey) << c.evdev;
        EXPECT_EQ(Entry(0, kASlot).parameter, c.keyId) << c.evdev;
    }
}

TEST_F(KeyDialogTest, HoldingAKeyCapturesItOnce) {
    Open(kAButton);
    SendKey(kKeyB, QEvent::KeyPress);
    // Emptied after the first capture: the repeats must not capture again.
    static_cast<QLineEdit*>(dialog().Control(kKeyField))->clear();
    for (int i = 0; i < 3; ++i) {
        SendKey(kKeyB, QEvent::KeyPress, true);
    }
    // The release must not capture either, since the field is checked after it.
    SendKey(kKeyB, QEvent::KeyRelease);
    EXPECT_TRUE(KeyFieldText(dialog()).isEmpty());
}

TEST_F(KeyDialogTest, PrintScreenIsCapturedOnEitherEdge) {
    // Each round sends one edge without the other, so a press or a release has to be enough by
    // itself.
    for (QEvent::Type edge : {QEvent::KeyPress, QEvent::KeyRelease}) {
        Open(kAButton);
        SendKey(kKeySysRq, edge);
        Click(kOk);
        EXPECT_EQ(Entry(0, kASlot).parameter, 0x137u);
        EXPECT_EQ(Entry(0, kASlot).type, kActionKey);
    }
}

TEST_F(KeyDialogTest, MediaKeysPassAndEnterIsCapturedNotConfirming) {
    Open(kAButton);
    // The volume key leaves the field empty. Enter is treated as a key to assign, so it fills the
    // field and the dialog stays open.
    PressAndRelease(kKeyVolumeUp);
    EXPECT_TRUE(KeyFieldText(dialog()).isEmpty());
    PressAndRelease(kKeyEnter);
    EXPECT_TRUE(dialog().IsOpen());
    EXPECT_FALSE(KeyFieldText(dialog()).isEmpty());
    // On another page Enter and Escape neither confirm nor cancel.
    Click(kTabMedia);
    PressAndRelease(kKeyEnter);
    // By default a QDialog closes on Escape and presses its default button on Return, so both keys
    // have to be held back on this page.
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    QTest::keyClick(&dialog(), Qt::Key_Return);
    EXPECT_TRUE(dialog().IsOpen());
}

TEST_F(KeyDialogTest, ClearReturnsTheKeyToItsDefault) {
    SetEntry(0, kASlot, Action(kActionMedia, 3));
    Open(kAButton);
    // The row of the media combo box is the entry's parameter.
    EXPECT_EQ(static_cast<QComboBox*>(dialog().Control(kMediaCombo))->currentIndex(), 3);
    Click(kClear);
    // Clear also switches back to the single key page, and the entry itself changes with the OK
    // below.
    EXPECT_EQ(dialog().PageKind(), kActionDefault);
    EXPECT_TRUE(dialog().Control(kKeyField)->isVisible());
    Click(kOk);
    EXPECT_EQ(Entry(0, kASlot).type, kActionDefault);
}

// A key whose assignment has no page here keeps it, string and all, when only looked at.
TEST_F(KeyDialogTest, NothingIsLostByLooking) {
    SetEntry(0, kASlot, Action(kActionLaunch, 7));
    {
        // The inner block releases the lock before Open, so the dialog never runs while the test
        // holds it.
        std::lock_guard lock(ModelLock());
        // The size is two bytes for each of the 13 characters plus two more: 13 * 2 + 2 = 28. It
        // is also the total, as this is the only string.
        Model().strings[kASlot] = {.text = u"/usr/bin/gimp", .size = 28};
        Model().stringBytes = 28;
    }
    Open(kAButton);
    EXPECT_TRUE(KeyFieldText(dialog()).isEmpty());
    Click(kTabMacro);
    Click(kTabKey);
    Click(kCancel);
    Open(kAButton);
    // No page was picked since this opening, so OK has nothing to store and leaves the entry and
    // its string alone.
    Click(kOk);
    const KeyAction entry = Entry(0, kASlot);
    EXPECT_EQ(entry.type, kActionLaunch);
    EXPECT_EQ(entry.parameter, 7u);
    std::lock_guard lock(ModelLock());
    EXPECT_EQ(Model().strings[kASlot].text, u"/usr/bin/gimp");
    EXPECT_EQ(Model().stringBytes, 28u);
}

TEST_F(KeyDialogTest, PickingAPageReplacesAnAssignmentWithoutAPage) {
    SetEntry(0, kASlot, Action(kActionText, 2));
    {
        std::lock_guard lock(ModelLock());
        // Five characters give 5 * 2 + 2 = 12 bytes.
        Model().strings[kASlot] = {.text = u"hello", .size = 12};
        Model().stringBytes = 12;
    }
    Open(kAButton);
    Click(kTabFunction);
    // The row number is stored as the entry's parameter.
    static_cast<QComboBox*>(dialog().Control(kFunctionCombo))->setCurrentIndex(10);
    Click(kOk);
    EXPECT_EQ(Entry(0, kASlot).type, kActionFunction);
    EXPECT_EQ(Entry(0, kASlot).parameter, 10u);
    std::lock_guard lock(ModelLock());
    // The new assignment has no string, so the old one is removed and its 12 bytes leave the
    // total.
    EXPECT_TRUE(Model().strings[kASlot].text.empty());
    EXPECT_EQ(Model().stringBytes, 0u);
}

TEST_F(KeyDialogTest, F1OpensHelpUnlessRecording) {
    Open(kAButton);
    Click(kTabMacro);
    QTest::keyClick(&dialog(), Qt::Key_F1);
    EXPECT_EQ(host_.helpOpened, 1);
    // Recording needs a macro to record into, so one is added first.
    Click(kMacroAdd);
    Click(kRecord);
    ASSERT_TRUE(dialog().Recorder().IsRecording());
    QTest::keyClick(&dialog(), Qt::Key_F1);
    // Still 1 from the press before the recording, so the second F1 opened nothing.
    EXPECT_EQ(host_.helpOpened, 1);
}

}  // namespace
}  // namespace tessarin::testing
