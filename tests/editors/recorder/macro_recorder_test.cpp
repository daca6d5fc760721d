/*
 * Drives a MacroRecorder through a real dialog and compares the rows it leaves in the action list.
 * Key and mouse events go to the dialog's window, the recorder turns those it accepts into rows of
 * delay, key and release flag, and the others travel on to the focused line edit or the buttons.
 * Time comes from the member `now`, which the tests move by hand, so each expected delay is a
 * plain difference of two values. Recording ends through the button, Stop, the list's callback or
 * a key chord, and `states` collects what the recorder reports about it.
 */
#include "editors/recorder/macro_recorder.h"

#include <linux/input-event-codes.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

using Row = std::tuple<std::uint32_t, KeyId, std::uint16_t>;

constexpr KeyId kA = 0x01E;
constexpr KeyId kB = 0x030;
constexpr KeyId kPrintScreen = 0x137;
constexpr KeyId kLeftSuper = 0x15B;
constexpr KeyId kRightSuper = 0x15C;
constexpr KeyId kLeftCtrl = 0x01D;
constexpr KeyId kLeftShift = 0x02A;
constexpr KeyId kEscape = 0x001;
// X11 key codes are the evdev codes plus 8, so KEY_A, 30, is sent as 38.
constexpr quint32 kX11Offset = 8;

// A dialog with the action list, a line edit, the record button and another button, shown on
// the offscreen platform; the clock is `now`.
class RecorderTest : public ::testing::Test {
  protected:
    RecorderTest() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        layout->addWidget(field);
        layout->addWidget(recordButton);
        layout->addWidget(otherButton);
        // Toggling on `clicked` means the recorder starts when the button is released, after the
        // press that belongs to the same click.
        QObject::connect(recordButton, &QPushButton::clicked, [this] { recorder.Toggle(); });
        recorder.SetStateChanged([this](bool recording) { states.push_back(recording); });
        // Lets the list end a recording by itself, as it does when a delay is edited.
        list->SetStopRecording([this] { recorder.Stop(); });
        dialog.resize(600, 500);
        // The window handle that the event helpers send to exists once the dialog is shown.
        dialog.show();
        // A keystroke that the recorder does not swallow ends up as text in this field, which is
        // how the tests tell the two apart.
        field->setFocus();
    }

    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (const MacroAction& action : list->Actions()) {
            rows.emplace_back(action.delay, action.keyId, action.release);
        }
        return rows;
    }

    // A key event as the window system gives it to the dialog's window.
    void Key(QEvent::Type type, int qtKey, quint32 evdevCode, const QString& text = {},
             bool autoRepeat = false, quint64 eventTime = 0) {
        // The shifted code goes in as the native scan code. The virtual key and native modifiers
        // stay 0, so the physical key can be known from the scan code alone.
        QKeyEvent event(type, qtKey, Qt::NoModifier, evdevCode + kX11Offset, 0, 0, text,
                        autoRepeat);
        event.setTimestamp(eventTime);
        // Sent to the window rather than to a widget, so the event takes Qt's usual way to the
        // focused widget. sendEvent returns after delivery, and the rows can be read at once.
        QApplication::sendEvent(dialog.windowHandle(), &event);
    }
    void KeyWith(QEvent::Type type, int qtKey, quint32 evdevCode, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, qtKey, modifiers, evdevCode + kX11Offset, 0, 0, QString());
        QApplication::sendEvent(dialog.windowHandle(), &event);
    }
    // Sends A with a timestamp but without the auto-repeat mark. The timestamp is separate from
    // `now`, which supplies the delays.
    void KeyAt(QEvent::Type type, quint64 eventTime) {
        Key(type, Qt::Key_A, KEY_A, {}, false, eventTime);
    }
    void Press(int qtKey, quint32 evdevCode, const QString& text = {}) {
        Key(QEvent::KeyPress, qtKey, evdevCode, text);
    }
    void Release(int qtKey, quint32 evdevCode, const QString& text = {}) {
        Key(QEvent::KeyRelease, qtKey, evdevCode, text);
    }

    void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        // The click goes to the window, so the point must be in the dialog's coordinates; Qt then
        // finds the widget under it.
        const QPoint centre = widget->mapTo(&dialog, widget->rect().center());
        QTest::mouseClick(dialog.windowHandle(), button, Qt::NoModifier, centre);
    }

    ScopedAppPaths appPaths;
    // The layout makes the widgets below children of this dialog, which deletes them. It is
    // declared before the recorder and so destroyed after it, which keeps the recorder's
    // references to the list and the button valid.
    QWidget dialog;
    MacroActionList* list = new MacroActionList;
    QLineEdit* field = new QLineEdit;
    QPushButton* recordButton = new QPushButton(QStringLiteral("Record"));
    QPushButton* otherButton = new QPushButton(QStringLiteral("Other"));
    std::uint32_t now = 1000;
    int recordDelay = 1;
    // Must stay below the list and the button, which it dereferences while being built. The
    // lambdas read `now` and `recordDelay` at each call, so a test can change them while
    // recording.
    MacroRecorder recorder{*list, [this] { return now; }, [this] { return recordDelay; },
                           *recordButton};
    std::vector<bool> states;
};

// The gap before the first press is dropped because no row stands above it. Then 0x80 - 0x10 =
// 0x70 goes to the press of A and 0xD0 - 0x80 = 0x50 to its release. The last row has no successor
// and keeps 0.
TEST_F(RecorderTest, TheFirstRowGetsNoDelayAndEachGapGoesToTheRowBefore) {
    now = 0xFFFFFFF0;  // the clock wraps while recording
    recorder.Toggle();
    now = 0x10;
    Press(Qt::Key_A, KEY_A, QStringLiteral("a"));
    now = 0x80;
    Release(Qt::Key_A, KEY_A, QStringLiteral("a"));
    now = 0xD0;
    Press(Qt::Key_B, KEY_B, QStringLiteral("b"));

    EXPECT_EQ(Rows(), (std::vector<Row>{{0x70, kA, 0}, {0x50, kA, 1}, {0, kB, 0}}));
    EXPECT_TRUE(field->text().isEmpty()) << "recorded keystrokes are swallowed";
    EXPECT_EQ(states, std::vector<bool>{true});
}

// The press at 1300 shows in no delay. The row of A gets 2, and the time since A, 1450 - 1100 =
// 350, goes to the press row of Print Screen.
TEST_F(RecorderTest, PrintScreenGivesOnePressAndOneRelease) {
    recorder.Toggle();
    now = 1100;
    Press(Qt::Key_A, KEY_A);
    now = 1300;
    Press(Qt::Key_Print, KEY_SYSRQ);
    now = 1450;
    Release(Qt::Key_Print, KEY_SYSRQ);

    EXPECT_EQ(Rows(), (std::vector<Row>{{2, kA, 0}, {350, kPrintScreen, 0}, {0, kPrintScreen, 1}}));
}

// Flag 1 measures, 0 writes 50 for every gap and 7 writes 0, whatever the clock says. The release
// of Print Screen is the last row and has delay 0 in both rounds.
TEST_F(RecorderTest, WithoutRecordedDelaysEveryGapIsFiftyAndAnyOtherFlagGivesNone) {
    for (const auto& [flag, gap] : {std::pair{0, 50u}, std::pair{7, 0u}}) {
        list->RemoveAllRows();
        recordDelay = flag;
        recorder.Toggle();
        Press(Qt::Key_A, KEY_A);
        now += 400;
        Release(Qt::Key_A, KEY_A);
        now += 900;
        Press(Qt::Key_Print, KEY_SYSRQ);
        Release(Qt::Key_Print, KEY_SYSRQ);
        recorder.Toggle();
        EXPECT_EQ(Rows(),
                  (std::vector<Row>{
                      {gap, kA, 0}, {gap, kA, 1}, {gap, kPrintScreen, 0}, {0, kPrintScreen, 1}}))
            << "flag " << flag;
    }
}

// Here a row stands above the first recorded one, so the gap since the start, 100, replaces its
// delay of 10. That 10 moves to the last recorded row, which keeps the pause before the untouched
// rows below.
TEST_F(RecorderTest, RecordingAfterASelectedMiddleRowLeavesTheRowsBelow) {
    list->AddStoredAction({10, kB, 0});
    list->AddStoredAction({20, kB, 1});
    list->AddStoredAction({30, kB, 0});
    list->selectRow(0);
    recorder.Toggle();
    now += 100;
    Press(Qt::Key_A, KEY_A);
    now += 60;
    Release(Qt::Key_A, KEY_A);

    EXPECT_EQ(Rows(),
              (std::vector<Row>{{100, kB, 0}, {60, kA, 0}, {10, kA, 1}, {20, kB, 1}, {30, kB, 0}}));
}

// The marked repeats add no rows and do not restart the measuring: 3 * 30 + 10 = 100 goes to the
// press.
TEST_F(RecorderTest, HoldingAKeyRecordsOnePressAndOneRelease) {
    recorder.Toggle();
    Press(Qt::Key_A, KEY_A);
    for (int repeat = 0; repeat < 3; ++repeat) {
        now += 30;
        Key(QEvent::KeyRelease, Qt::Key_A, KEY_A, {}, true);
        Key(QEvent::KeyPress, Qt::Key_A, KEY_A, {}, true);
    }
    now += 10;
    Release(Qt::Key_A, KEY_A);

    EXPECT_EQ(Rows(), (std::vector<Row>{{100, kA, 0}, {0, kA, 1}}));
}

// A release and a press with the same timestamp, as at 500 and 540, are one repeat and leave no
// rows. The release at 700 and the press at 900 differ, so both count. Delays still come from the
// clock: 1700 - 1000 = 700 and 1900 - 1700 = 200.
TEST_F(RecorderTest, RepeatsLeftUnmarkedAreKnownByTheirSharedMoment) {
    recorder.Toggle();
    KeyAt(QEvent::KeyPress, 100);
    for (const quint64 moment : {500, 540}) {
        now += 40;
        KeyAt(QEvent::KeyRelease, moment);
        KeyAt(QEvent::KeyPress, moment);
    }
    now = 1700;
    KeyAt(QEvent::KeyRelease, 700);
    now = 1900;
    KeyAt(QEvent::KeyPress, 900);

    EXPECT_EQ(Rows(), (std::vector<Row>{{700, kA, 0}, {200, kA, 1}, {0, kA, 0}}));
}

TEST_F(RecorderTest, SuperKeysAreRecordedAndMediaKeysPassedOn) {
    recorder.Toggle();
    Press(Qt::Key_Super_L, KEY_LEFTMETA);
    Release(Qt::Key_Super_L, KEY_LEFTMETA);
    Press(Qt::Key_VolumeMute, KEY_MUTE);
    Release(Qt::Key_VolumeMute, KEY_MUTE);
    Press(Qt::Key_Super_R, KEY_RIGHTMETA);
    Press(Qt::Key_unknown, KEY_MACRO);

    EXPECT_EQ(Rows(),
              (std::vector<Row>{{0, kLeftSuper, 0}, {0, kLeftSuper, 1}, {0, kRightSuper, 0}}));
}

// The 200 before the first click has no row to go to. The 300 between the clicks goes to the
// release of the first. The click on the record button that ends the recording leaves neither a
// press nor a release.
TEST_F(RecorderTest, ClicksAreRecordedButNotTheClickThatStops) {
    Click(recordButton);
    ASSERT_TRUE(recorder.IsRecording());
    now += 200;
    Click(otherButton);
    now += 300;
    Click(list->viewport(), Qt::RightButton);
    Click(recordButton);

    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(Rows(), (std::vector<Row>{{0, kLeftButton, 0},
                                        {300, kLeftButton, 1},
                                        {0, kRightButton, 0},
                                        {0, kRightButton, 1}}));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(RecorderTest, KeysReachTheDialogAgainOnceStopped) {
    recorder.Toggle();
    recorder.Stop();
    Press(Qt::Key_A, KEY_A, QStringLiteral("a"));
    Release(Qt::Key_A, KEY_A, QStringLiteral("a"));

    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(RecorderTest, EditingADelayStopsTheRecording) {
    list->AddStoredAction({10, kA, 0});
    recorder.Toggle();
    // Opening the editor is enough; no new delay has to be entered.
    list->editItem(list->item(0, MacroActionList::kDelayColumn));

    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// One keystroke of a chord case: what, with which modifiers held, and when.
struct ChordStep {
    QEvent::Type type;
    int qtKey;
    quint32 evdev;
    Qt::KeyboardModifiers modifiers;
    // The value `now` takes before the event is sent, not the event's own timestamp.
    std::uint32_t at;
};

struct ChordCase {
    const char* name;
    std::vector<ChordStep> steps;
    std::vector<Row> rows;
    bool stillRecording;
};

constexpr auto kPress = QEvent::KeyPress;
constexpr auto kRelease = QEvent::KeyRelease;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Stopping removes the Ctrl and Shift presses and the gaps they caused. In the first case the 1300
// - 1160 = 140 before Ctrl is gone and the release of A is back at 0. In the second the Ctrl row
// goes although the rows of A follow it. In the third Shift is up when Escape comes, so every key
// stays, with gaps of 20, 80 and 100.
TEST_F(RecorderTest, CtrlShiftEscapeStopsAndTakesBackTheChordsOwnPresses) {
    const ChordCase cases[] = {
        {"the chord after the macro",
         {{kPress, Qt::Key_A, KEY_A, kNone, 1100},
          {kRelease, Qt::Key_A, KEY_A, kNone, 1160},
          {kPress, Qt::Key_Control, KEY_LEFTCTRL, kCtrl, 1300},
          {kPress, Qt::Key_Shift, KEY_LEFTSHIFT, kCtrlShift, 1350},
          {kPress, Qt::Key_Escape, KEY_ESC, kCtrlShift, 1400},
          {kRelease, Qt::Key_Escape, KEY_ESC, kCtrlShift, 1450},
          {kRelease, Qt::Key_Shift, KEY_LEFTSHIFT, kCtrlShift, 1460},
          {kRelease, Qt::Key_Control, KEY_LEFTCTRL, kCtrl, 1470}},
         {{60, kA, 0}, {0, kA, 1}},
         false},
        {"Ctrl held from before the macro's keys",
         {{kPress, Qt::Key_Control, KEY_LEFTCTRL, kCtrl, 1100},
          {kPress, Qt::Key_A, KEY_A, kCtrl, 1150},
          {kRelease, Qt::Key_A, KEY_A, kCtrl, 1200},
          {kPress, Qt::Key_Shift, KEY_LEFTSHIFT, kCtrlShift, 1300},
          {kPress, Qt::Key_Escape, KEY_ESC, kCtrlShift, 1400}},
         {{50, kA, 0}, {0, kA, 1}},
         false},
        {"Ctrl and Escape without Shift are keys of the macro",
         {{kPress, Qt::Key_Shift, KEY_LEFTSHIFT, Qt::ShiftModifier, 1100},
          {kRelease, Qt::Key_Shift, KEY_LEFTSHIFT, Qt::ShiftModifier, 1120},
          {kPress, Qt::Key_Control, KEY_LEFTCTRL, kCtrl, 1200},
          {kPress, Qt::Key_Escape, KEY_ESC, kCtrl, 1300}},
         {{20, kLeftShift, 0}, {80, kLeftShift, 1}, {100, kLeftCtrl, 0}, {0, kEscape, 0}},
         true},
    };
    for (const ChordCase& c : cases) {
        list->RemoveAllRows();
        states.clear();
        // Set before Toggle, since the previous case left the clock at its last step.
        now = 1000;
        recorder.Toggle();
        for (const ChordStep& step : c.steps) {
            now = step.at;
            KeyWith(step.type, step.qtKey, step.evdev, step.modifiers);
        }
        EXPECT_EQ(Rows(), c.rows) << c.name;
        EXPECT_EQ(recorder.IsRecording(), c.stillRecording) << c.name;
        const std::vector<bool> told =
            c.stillRecording ? std::vector<bool>{true} : std::vector<bool>{true, false};
        EXPECT_EQ(states, told) << c.name;
        // A case that is still recording must end here, or the Toggle of a following case would
        // stop instead of start. It comes after the check of `states`, which would otherwise hold
        // one more false.
        recorder.Stop();
    }
}

}  // namespace
}  // namespace tessarin::testing
