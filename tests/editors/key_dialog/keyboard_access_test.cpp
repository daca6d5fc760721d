// The key dialog worked with the keyboard alone, and what screen readers are told of it.
#include <linux/input-event-codes.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/text.h"
#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/composite_controls.h"
#include "key_dialog_fixture.h"
#include "platform/keyboard/fake_keyboard_grab_backend.h"
#include "presentation/language/language.h"
#include "presentation/skin/focus_frame.h"

namespace tessarin::testing {
namespace {

using namespace composite;

constexpr int kRowSlack = 8;  // px: controls this close in height stand on one row

QString LangQ(const char* key) {
    return QString::fromStdU16String(LangText(key));
}

// Whether a reader meets control a before control b: a row above, or on the same row and left.
bool ReadsBefore(const QRect& a, const QRect& b) {
    // With a slack of 8, tops of 100 and 109 are two rows, since 108 < 109, and the upper one is
    // read first.
    if (a.top() + kRowSlack < b.top()) {
        return true;
    }
    // Tops of 100 and 105 count as one row, so only the left edges decide. Equal left edges on one
    // row give false both ways.
    return std::abs(a.top() - b.top()) <= kRowSlack && a.left() < b.left();
}

// Adds a keyboard grab that tests can inspect, and helpers that work the dialog as a person at the
// keyboard would. As a member, backend_ exists before SetUp creates the dialog.
class KeyboardAccessTest : public KeyDialogTest {
  protected:
    // The dialog lets go of the grab before the stand-in goes.
    ~KeyboardAccessTest() override {
        // Closing has to happen here and not only in the base class: backend_ is destroyed right
        // after this body, before the base destructor runs. dialog_ is null when the test was
        // skipped.
        if (dialog_) {
            dialog_->CloseIfOpen();
        }
    }

    // Open for the key and the active window, as when a person opens it.
    void OpenActive(int buttonId) {
        // The pending show events are handled before the window is made active. Without an active
        // window Qt reports no focus widget, and FocusedControl would give 0.
        Open(buttonId);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&dialog());
    }

    // The id of the dialog's control that holds the keyboard focus; 0 when none does.
    int FocusedControl() {
        // The focus can lie deeper than the control itself, as in the editor of a list cell, so
        // this climbs to the dialog's direct child. Those children carry their control id as
        // object name; a name that is no number gives 0.
        QWidget* widget = QApplication::focusWidget();
        while (widget != nullptr && widget->parentWidget() != &dialog()) {
            widget = widget->parentWidget();
        }
        return widget == nullptr ? 0 : widget->objectName().toInt();
    }

    void Tab() { PressAndRelease(KEY_TAB, Qt::Key_Tab); }
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, while the input code stays that of
    // Tab.
    void BackTab() { PressAndRelease(KEY_TAB, Qt::Key_Backtab, Qt::ShiftModifier); }

    QString FieldText() { return static_cast<QLineEdit*>(dialog().Control(kKeyField))->text(); }
    QString HintText() { return static_cast<QLabel*>(dialog().Control(kCaptureHint))->text(); }

    // Lets queued commits run and closed editors go.
    static void Settle() {
        // processEvents leaves deferred deletes posted at the same loop level waiting, so they are
        // sent by hand. Otherwise findChild would still find an editor that has already closed.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An object without an accessible interface gives an empty name, so the callers treat it as
    // unnamed.
    static QString NameOf(QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        return face == nullptr ? QString() : face->text(QAccessible::Name);
    }

    // holder is the widget that has the grab, or null when none has it.
    FakeKeyboardGrabBackend backend_;
};

// One page: the button that shows it, and the stops that it adds between the shared head and tail.
struct PageOrder {
    int tab;
    std::vector<int> controls;
};

// For each page, walks once round the dialog with Tab and once back with Shift+Tab. The media page
// has 7 + 1 + 3 = 11 stops, so each walk records 12 ids, with Exit at both ends.
TEST_F(KeyboardAccessTest, TabVisitsEveryControlOfEachPageInReadingOrderWithAFrame) {
    StoreMacro(1, u"One", 2);
    OpenActive(kAButton);
    // An armed capture would take the first Tab as its key instead of letting it move the focus.
    PressAndRelease(KEY_B);  // the capture takes its one key
    const std::vector<int> head{kExit,        kTabKey, kTabMacro,        kTabMedia,
                                kTabFunction, kClear,  kOnScreenKeyboard};
    const std::vector<int> tail{kApply, kOk, kCancel};
    const PageOrder pages[] = {
        {kTabKey, {kKeyCheck, kKeyField, kMouseCheck}},
        {kTabMacro,
         {kMacroCombo, kMacroAdd, kMacroDelete, kActionList, kRecord, kDeleteAction, kClearActions,
          kMoveTop, kMoveUp, kMoveDown, kMoveBottom, kRecordDelay, kLoopCount}},
        {kTabMedia, {kMediaCombo}},
        {kTabFunction, {kFunctionCombo}},
    };
    for (const PageOrder& page : pages) {
        Click(page.tab);
        std::vector<int> expected = head;
        expected.insert(expected.end(), page.controls.begin(), page.controls.end());
        expected.insert(expected.end(), tail.begin(), tail.end());

        // A click made by code does not move the focus, so the walk is put on a known first stop.
        dialog().Control(kExit)->setFocus(Qt::TabFocusReason);
        std::vector<int> forward{FocusedControl()};
        for (std::size_t step = 0; step < expected.size(); ++step) {
            Tab();
            forward.push_back(FocusedControl());
            const FocusFrame& frame = dialog().KeyboardFocusFrame();
            EXPECT_TRUE(frame.Shows()) << page.tab << " at " << forward.back();
            EXPECT_EQ(frame.Target(), QApplication::focusWidget()) << forward.back();
        }
        std::vector<int> round = expected;
        round.push_back(kExit);  // and round again
        EXPECT_EQ(forward, round) << "page " << page.tab;

        // Neighbours are compared by geometry, which is relative to the parent; these controls
        // share the dialog as parent. The step from Cancel back to Exit is left out, because it
        // goes up the page.
        for (std::size_t i = 1; i < expected.size(); ++i) {
            const QRect before = dialog().Control(expected[i - 1])->geometry();
            const QRect after = dialog().Control(expected[i])->geometry();
            EXPECT_TRUE(ReadsBefore(before, after)) << expected[i - 1] << " then " << expected[i];
        }

        // The forward walk ended on Exit, so going back meets Cancel first and Exit last. Read in
        // reverse, the list must equal the forward round.
        std::vector<int> backward{FocusedControl()};
        for (std::size_t step = 0; step < expected.size(); ++step) {
            BackTab();
            backward.push_back(FocusedControl());
        }
        EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), round) << page.tab;
    }
}

// Follows the capture through its two states. Armed, it holds the grab and takes the next key;
// after that key it is idle, the grab is released and keys work the dialog again. Enter, a click
// on the field or the on-screen keyboard button arms it once more.
TEST_F(KeyboardAccessTest, TheCaptureTakesOneKeyThenLetsGoUntilTheFieldIsTakenUpAgain) {
    OpenActive(kAButton);
    EXPECT_EQ(FocusedControl(), kKeyField);
    EXPECT_TRUE(dialog().IsCaptureArmed());
    EXPECT_EQ(backend_.holder, &dialog());
    EXPECT_EQ(HintText(), LangQ("CAPTURE_HINT_WAITING"));
    EXPECT_TRUE(dialog().Control(kCaptureHint)->isVisible());

    PressAndRelease(KEY_B);
    // For plain letters the key id equals the input code: KEY_B is 48, which is 0x30.
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x30)));
    EXPECT_FALSE(dialog().IsCaptureArmed());
    EXPECT_EQ(backend_.holder, nullptr) << "the grab goes with the capture";
    EXPECT_EQ(HintText(), LangQ("CAPTURE_HINT_IDLE"));

    Tab();
    EXPECT_EQ(FocusedControl(), kMouseCheck);
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x30))) << "Tab is not captured";
    BackTab();
    ASSERT_EQ(FocusedControl(), kKeyField);
    // The field has the focus but the capture is idle, so this key must not replace B.
    PressAndRelease(KEY_A);
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x30)));

    PressAndRelease(KEY_ENTER, Qt::Key_Return);
    EXPECT_TRUE(dialog().IsCaptureArmed());
    EXPECT_EQ(backend_.holder, &dialog());
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x30))) << "Enter only takes it up";
    PressAndRelease(KEY_A);
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x1E)));

    // A click on the field takes it up as well.
    QTest::mouseClick(dialog().Control(kKeyField), Qt::LeftButton);
    EXPECT_TRUE(dialog().IsCaptureArmed());
    PressAndRelease(KEY_C);
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x2E)));
    // So does the on-screen keyboard, whose keys arrive as the keyboard's.
    Click(kOnScreenKeyboard);
    // The fixture has no on-screen keyboard program to start, yet the button still arms the
    // capture.
    EXPECT_TRUE(dialog().IsCaptureArmed());
    PressAndRelease(KEY_D);
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x20)));
    Click(kOk);
    // Only the last key taken, D, is stored; the earlier ones were replaced in the field.
    EXPECT_EQ(Entry(0, 0x1E).parameter, 0x20u);
}

// The input code and Qt key that are sent, and the key id that the capture should make of them.
struct DialogKey {
    std::uint16_t evdev;
    int qtKey;
    KeyId keyId;
};

// These are keys that a dialog normally acts on itself: Tab moves the focus, Enter and Space press
// buttons and Esc closes. While the capture is armed they must be taken like other keys.
TEST_F(KeyboardAccessTest, TheCaptureTakesTabEnterEscAndSpaceAsWellHeldOrNot) {
    const DialogKey keys[] = {{KEY_TAB, Qt::Key_Tab, 0x0F},
                              {KEY_ENTER, Qt::Key_Return, 0x1C},
                              {KEY_ESC, Qt::Key_Escape, 0x01},
                              {KEY_SPACE, Qt::Key_Space, 0x39}};
    for (const DialogKey& key : keys) {
        // OK closes the dialog at the end of each round, so it is opened again. From the second
        // round on, the entry already holds the key before, and the capture must still start
        // armed.
        OpenActive(kAButton);
        // Held for a while: its repeats and its release belong to the capture too.
        SendKey(key.evdev, QEvent::KeyPress, false, key.qtKey);
        // The first press has already ended the capture. If the repeats got through, a held Tab
        // would move the focus away and a held Enter would arm the capture again.
        for (int repeat = 0; repeat < 2; ++repeat) {
            SendKey(key.evdev, QEvent::KeyPress, true, key.qtKey);
        }
        SendKey(key.evdev, QEvent::KeyRelease, false, key.qtKey);
        EXPECT_TRUE(dialog().IsOpen()) << key.evdev;
        EXPECT_FALSE(dialog().IsCaptureArmed()) << key.evdev;
        EXPECT_EQ(FocusedControl(), kKeyField) << key.evdev;
        EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(key.keyId))) << key.evdev;
        Click(kOk);
        EXPECT_EQ(Entry(0, 0x1E).type, kActionKey) << key.evdev;
        EXPECT_EQ(Entry(0, 0x1E).parameter, key.keyId) << key.evdev;
    }
}

// The whole remap by keyboard: a key, Tab to OK, Enter.
TEST_F(KeyboardAccessTest, EnterPressesTheFocusedButtonButEscapeDoesNotCancel) {
    OpenActive(kAButton);
    PressAndRelease(KEY_B);
    // B has used up the capture, so this Escape reaches the dialog as an ordinary key and must not
    // close it.
    PressAndRelease(KEY_ESC, Qt::Key_Escape);
    EXPECT_TRUE(dialog().IsOpen());
    // OK is three Tabs from the key field: the mouse check, Apply, then OK. The limit of 10 keeps
    // a broken focus order from looping for ever, and the ASSERT below then reports it.
    for (int i = 0; i < 10 && FocusedControl() != kOk; ++i) {
        Tab();
    }
    ASSERT_EQ(FocusedControl(), kOk);
    PressAndRelease(KEY_ENTER, Qt::Key_Return);
    EXPECT_FALSE(dialog().IsOpen());
    EXPECT_EQ(Entry(0, 0x1E).type, kActionKey);
    EXPECT_EQ(Entry(0, 0x1E).parameter, 0x30u);
}

TEST_F(KeyboardAccessTest, TheKeyFieldSaysWhatItHoldsAndTheHintGoesWithTheKeyChoice) {
    OpenActive(kAButton);
    QWidget* field = dialog().Control(kKeyField);
    EXPECT_EQ(NameOf(field), LangQ("ACC_KEY_FIELD_EMPTY"));
    PressAndRelease(KEY_B);
    // The accessible name is a language text with the key's name put in, so it changes with each
    // captured key.
    EXPECT_EQ(NameOf(field),
              QString::fromStdU16String(FormatWithText(LangText("ACC_KEY_FIELD"), KeyName(0x30))));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    EXPECT_EQ(face->text(QAccessible::Description), LangQ("CAPTURE_HINT_IDLE"));

    Tab();
    ASSERT_EQ(FocusedControl(), kMouseCheck);
    PressAndRelease(KEY_SPACE, Qt::Key_Space);  // the mouse action, by keyboard
    EXPECT_TRUE(static_cast<QAbstractButton*>(dialog().Control(kMouseCheck))->isChecked());
    // The hint belongs to choosing a key, so it is hidden once a mouse action is chosen and stays
    // hidden on other pages.
    EXPECT_FALSE(dialog().Control(kCaptureHint)->isVisible());
    Click(kTabMedia);
    EXPECT_FALSE(dialog().Control(kCaptureHint)->isVisible());
    EXPECT_FALSE(dialog().IsCaptureArmed());
}

// With a mouse action chosen the capture does not trap the keyboard: the keys work the page,
// and only the keys the desktop would take are still captured.
TEST_F(KeyboardAccessTest, InMouseModeTheKeysWorkThePageWhileSuperIsStillCaptured) {
    // An entry whose parameter is a mouse button makes the dialog open in mouse mode, with the
    // capture armed all the same.
    SetEntry(0, 0x1E, Action(kActionKey, kRightButton));
    OpenActive(kAButton);
    ASSERT_TRUE(dialog().IsCaptureArmed());
    dialog().Control(kMouseCheck)->setFocus(Qt::TabFocusReason);
    Tab();
    ASSERT_EQ(FocusedControl(), kMouseCombo);
    PressAndRelease(KEY_DOWN, Qt::Key_Down);
    // The selection moved while the key field stayed empty, so Down went to the combo box and not
    // to the capture.
    EXPECT_EQ(static_cast<QComboBox*>(dialog().Control(kMouseCombo))->currentIndex(), 2);
    EXPECT_TRUE(FieldText().isEmpty());

    PressAndRelease(KEY_LEFTMETA, Qt::Key_Super_L);
    // Here the input code and the key id differ: KEY_LEFTMETA is 125, and the captured key is
    // 0x15B.
    EXPECT_EQ(FieldText(), QString::fromStdU16String(KeyName(0x15B)));
    EXPECT_FALSE(dialog().IsCaptureArmed());
}

// Each page, and the macro-only mode, as a screen reader walks it: nothing that takes the focus
// is without a name, and the tabs are page tabs with the shown one selected.
void CollectUnnamed(QAccessibleInterface* face, const QString& path,
                    std::vector<std::string>& out) {
    // A null interface ends this branch, so the caller can pass a query result or a child without
    // checking it.
    if (face == nullptr) {
        return;
    }
    // The path grows by one role number, in hex, per level, so a failure shows where in the tree
    // the object lies.
    const QString here = path + QLatin1Char('/') + QString::number(face->role(), 16);
    // A name made only of spaces counts as missing, because a reader would have nothing to say.
    if (face->state().focusable && face->text(QAccessible::Name).trimmed().isEmpty()) {
        // An accessible object need not have a QObject behind it, as with cells of a table; then
        // only the path is reported.
        QObject* object = face->object();
        out.push_back((here + QLatin1Char(' ') +
                       (object != nullptr ? QString::fromLatin1(object->metaObject()->className()) +
                                                QLatin1Char(' ') + object->objectName()
                                          : QString()))
                          .toStdString());
    }
    for (int i = 0; i < face->childCount(); ++i) {
        CollectUnnamed(face->child(i), here, out);
    }
}

TEST_F(KeyboardAccessTest, EveryFocusableObjectIsNamedAndTheTabsArePageTabs) {
    const int tabs[] = {kTabKey, kTabMacro, kTabMedia, kTabFunction};
    // First without a macro (the macro list's field is empty), then with one of three actions.
    for (int macros = 0; macros < 2; ++macros) {
        if (macros == 1) {
            StoreMacro(1, u"One", 3);
        }
        // The model is kept between rounds, so both buttons see the same macros. For the
        // macro-only button the disabled tabs are passed over below.
        for (int buttonId : {kAButton, kMacroOnlyButton}) {
            OpenActive(buttonId);
            for (int shown : tabs) {
                if (!dialog().Button(shown)->isEnabled()) {
                    continue;
                }
                Click(shown);
                std::vector<std::string> unnamed;
                CollectUnnamed(QAccessible::queryAccessibleInterface(&dialog()), QString(),
                               unnamed);
                // The widgets are checked a second time through their focus policy, which finds
                // one that the accessible tree does not lead to or does not report as focusable.
                for (QWidget* widget : dialog().findChildren<QWidget*>()) {
                    if (widget->focusPolicy() != Qt::NoFocus &&
                        NameOf(widget).trimmed().isEmpty()) {
                        unnamed.push_back(std::string(widget->metaObject()->className()) + " " +
                                          widget->objectName().toStdString());
                    }
                }
                EXPECT_EQ(unnamed, std::vector<std::string>{})
                    << macros << " macros, button " << buttonId << ", page " << shown;
                // The disabled tabs are checked too: exactly the shown page's tab may be reported
                // as selected.
                for (int tab : tabs) {
                    QAccessibleInterface* face =
                        QAccessible::queryAccessibleInterface(dialog().Button(tab));
                    EXPECT_EQ(face->role(), QAccessible::PageTab);
                    EXPECT_EQ(face->state().selected, tab == shown) << tab << " on " << shown;
                }
            }
            // Closing here makes the next round open the dialog afresh for its own button.
            Click(kCancel);
        }
    }
}

TEST_F(KeyboardAccessTest, APageTabIsPressedThroughItsAccessibleAction) {
    OpenActive(kAButton);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog().Button(kTabMedia));
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dialog().PageKind(), kActionMedia);
    // The interface was fetched before the press, so its state has to follow the page and not be a
    // copy from that time.
    EXPECT_TRUE(face->state().selected);
}

// The stored macro has delays 0 and 10, so row 1 starts at 10. The first edit types 90 and is
// dropped with Escape; the second types the same and is kept with Enter.
TEST_F(KeyboardAccessTest, TheMacroListIsEditedByKeyboardInsideTheDialog) {
    StoreMacro(1, u"One", 2);
    // With the key already set to macro 1, the dialog has that macro's rows to show when it opens.
    SetEntry(0, 0x1E, Action(kActionMacro, 1));
    OpenActive(kAButton);
    MacroActionList& list = dialog().ActionList();
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentCell(0, MacroActionList::kDelayColumn);
    PressAndRelease(KEY_DOWN, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);

    PressAndRelease(KEY_ENTER, Qt::Key_Return);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old text first makes the typed 90 replace the 10 instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("90"));
    PressAndRelease(KEY_ESC, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(dialog().IsOpen()) << "Escape ends the edit, not the dialog";
    // No line edit is left inside the list, so the cell editor is really gone and the next search
    // can only find a new one.
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(list.ActionAt(1).delay, 10u);

    PressAndRelease(KEY_ENTER, Qt::Key_Return);
    editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("90"));
    PressAndRelease(KEY_ENTER, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(dialog().IsOpen());
    EXPECT_EQ(list.ActionAt(1).delay, 90u);
    EXPECT_TRUE(dialog().IsApplyEnabled());
}

TEST_F(KeyboardAccessTest, RecordingStartsWithSpaceAndStopsWithCtrlShiftEscape) {
    StoreMacro(1, u"One");
    SetEntry(0, 0x1E, Action(kActionMacro, 1));
    OpenActive(kAButton);
    dialog().Button(kRecord)->setFocus(Qt::TabFocusReason);
    PressAndRelease(KEY_SPACE, Qt::Key_Space);
    ASSERT_TRUE(dialog().Recorder().IsRecording());
    EXPECT_EQ(backend_.holder, &dialog());

    // These keys go to the window, where the window system would deliver them, while SendKey hands
    // a key straight to a widget. Code that watches the window therefore sees them before the
    // focused widget does.
    QWindow* window = dialog().windowHandle();
    const auto key = [window](QEvent::Type type, int qtKey, std::uint16_t evdev,
                              Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, qtKey, modifiers, evdev + 8u, 0, 0, QString());
        QApplication::sendEvent(window, &event);
    };
    key(QEvent::KeyPress, Qt::Key_Tab, KEY_TAB, Qt::NoModifier);
    key(QEvent::KeyRelease, Qt::Key_Tab, KEY_TAB, Qt::NoModifier);
    EXPECT_EQ(FocusedControl(), kRecord) << "Tab is recorded, not followed";
    key(QEvent::KeyPress, Qt::Key_Control, KEY_LEFTCTRL, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Shift, KEY_LEFTSHIFT, Qt::ControlModifier | Qt::ShiftModifier);
    // Recording ends as Escape goes down with Ctrl and Shift held, and the grab is released at
    // once, without waiting for the keys to come up.
    key(QEvent::KeyPress, Qt::Key_Escape, KEY_ESC, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(dialog().Recorder().IsRecording());
    EXPECT_EQ(backend_.holder, nullptr);
    // The three releases arrive after the recording has ended. They must neither add rows nor
    // close the dialog.
    key(QEvent::KeyRelease, Qt::Key_Escape, KEY_ESC, Qt::ControlModifier | Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Shift, KEY_LEFTSHIFT, Qt::ControlModifier | Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Control, KEY_LEFTCTRL, Qt::ControlModifier);
    EXPECT_TRUE(dialog().IsOpen());

    const std::vector<MacroAction> rows = dialog().ActionList().Actions();
    // Only the press and release of Tab remain. The Space that started the recording and the keys
    // that stopped it must leave no rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].keyId, 0x0F);
    EXPECT_EQ(rows[1].keyId, 0x0F);
    EXPECT_EQ(rows[1].release, 1);
    // A recorded row hands its delay to the row above and takes that row's own, here the 0 of the
    // first row, so the last row ends at 0.
    EXPECT_EQ(rows[1].delay, 0u);
    // With recording over, Tab moves the focus again, from the record button to the next stop of
    // the macro page.
    Tab();
    EXPECT_EQ(FocusedControl(), kDeleteAction);
}

}  // namespace
}  // namespace tessarin::testing
