// The lighting panel on the real window against the virtual keyboard: what each control shows
// and what reaches the keyboard's memory.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "device/lighting/lighting_settings.h"
#include "mainwindow/lighting_panel/lighting_panel_fixture.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "platform/window/message_box.h"
#include "presentation/skin/png_button.h"
#include "shell/settings/settings_file.h"

namespace tessarin::testing {
namespace {

constexpr int kFn = 1174;
constexpr int kEsc = 1022;
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Each profile's settings take 42 bytes and profiles count from zero, so a byte at offset n of
// profile 1 is found at 42 + n.
std::size_t Byte(LightingByte byte, int profile = 0) {
    return static_cast<std::size_t>(profile) * 42 + static_cast<std::size_t>(byte);
}

// Walks through the three rows of the mode list and checks which controls each mode shows. The ids
// stand for controls of the panel, and a failing id is printed by the loop.
TEST_F(LightingPanelTest, ModesOneFiveAndPerKey) {
    QComboBox& modes = *window().LightingModeList();
    ASSERT_EQ(modes.count(), 3);
    EXPECT_EQ(modes.currentIndex(), 0);
    // Everything but the switches stays hidden while the view is off.
    EXPECT_TRUE(modes.isHidden());
    EXPECT_TRUE(Hidden(1178));
    TurnViewOn();
    // The switch is also kept in the settings file, so the stored value has to follow the click.
    EXPECT_TRUE(ReadSettingsSwitch(kKeyColorSection, kLightingViewKey));
    EXPECT_FALSE(modes.isHidden());
    EXPECT_FALSE(Hidden(1179));
    EXPECT_FALSE(Hidden(1149));
    EXPECT_TRUE(Hidden(1198));

    // The row number is not the mode number: row 1 writes 5 and row 2 writes 254 into the mode
    // byte.
    Choose(modes, 1);
    EXPECT_EQ(Settings()[Byte(LightingByte::Mode)], 5);
    EXPECT_FALSE(Hidden(1178));
    // Mode 5 keeps the brightness slider and hides the speed slider, the direction controls and
    // the controls of the per-key mode.
    for (int id : {1166, 1179, 1148, 1149, 1150, 1198, 1207}) {
        EXPECT_TRUE(Hidden(id)) << id;
    }

    Choose(modes, 2);
    EXPECT_EQ(Settings()[Byte(LightingByte::Mode)], 254);
    for (int id : {1173, 1163, 1208, 1164, 1165, 1207, 1156, 1198}) {
        EXPECT_FALSE(Hidden(id)) << id;
    }
    // Pattern 0 of the factory patterns: Esc (LED 0) out, LED 11 in.
    EXPECT_EQ(FrameOf(kEsc), kBlack);
    // Entering the per-key mode is enough to give a key its frame; no key has been clicked yet.
    EXPECT_TRUE(window().Button(kFn)->HasFrame());
    EXPECT_EQ(Count("session_violations"), 0);
}

// The speed slider runs against the byte it writes: the byte is 5 minus the position. Position 2
// stands for speed 3, position 0 writes 5 and position 5 writes 0.
TEST_F(LightingPanelTest, SpeedSliderEnds) {
    TurnViewOn();
    auto& speed = *static_cast<QSlider*>(window().LightingControl(1179));
    EXPECT_EQ(speed.value(), 2);  // speed 3
    speed.setValue(0);
    EXPECT_EQ(Settings()[Byte(LightingByte::Speed)], 5);
    speed.setValue(5);
    EXPECT_EQ(Settings()[Byte(LightingByte::Speed)], 0);
    // The handler is called directly with the position that is already shown. The value is
    // unchanged, so the count of settings writes has to stay where it was.
    const long long writes = Count("6");
    panel_->OnLightingSlider(1179, 5);
    EXPECT_EQ(Count("6"), writes);

    auto& brightness = *static_cast<QSlider*>(window().LightingControl(1178));
    brightness.setValue(1);
    EXPECT_EQ(Settings()[Byte(LightingByte::Brightness)], 1);
    // Counted from before the direct call above, so this one write belongs to the brightness
    // slider alone.
    EXPECT_EQ(Count("6"), writes + 1);
}

// A click puts the slider on the tick nearest to it: on the 230-pixel track from x = 10 to
// x = 220 the ticks are 42 pixels apart. Each change is one write; a click on the tick already
// shown writes nothing.
TEST_F(LightingPanelTest, AClickOnASliderTakesTheNearestTick) {
    TurnViewOn();
    struct Case {
        int slider;
        int x;
        int position;
    };
    // The ticks lie at 10, 52, 94, 136, 178 and 220, so the halfway points decide. For x = 30, 20
    // / 42 is 0.48 and gives tick 0; for x = 32, 22 / 42 is 0.52 and gives tick 1. Likewise 156
    // falls to tick 3 and 158 to tick 4. Clicks beyond the track, at 0 and 229, end on the first
    // and last tick.
    const Case cases[] = {
        {1178, 136, 3},  // 3/5 of the track
        {1178, 138, 3},  // 3/5 of the slider
        {1178, 0, 0},   {1178, 10, 0},  {1178, 30, 0},  {1178, 32, 1}, {1178, 156, 3},
        {1178, 158, 4}, {1178, 220, 5}, {1178, 229, 5}, {1179, 52, 1},  // speed 4
        {1179, 229, 5},                                                 // speed 0
        {1179, 100, 2},                                                 // speed 3
    };
    for (const Case& c : cases) {
        QSlider& slider = Slider(c.slider);
        // The x values of the table hold for this width alone, so the slider must have it before
        // the click.
        slider.resize(230, 24);
        // The cases share one window, and each starts from the position the case before it left.
        // The click at 0 moves brightness from 3 to 0 and writes once; the next one, at 10, finds
        // 0 already shown and writes nothing.
        const int before = slider.value();
        const long long writes = Count("6");
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(c.x, 12));
        EXPECT_EQ(slider.value(), c.position) << c.slider << " at " << c.x;
        // Brightness is stored as the position itself and speed as 5 minus the position, so tick 1
        // reads back as 1 for one slider and as 4 for the other.
        const bool brightness = c.slider == 1178;
        EXPECT_EQ(Settings()[Byte(brightness ? LightingByte::Brightness : LightingByte::Speed)],
                  brightness ? c.position : 5 - c.position)
            << c.slider << " at " << c.x;
        EXPECT_EQ(Count("6") - writes, before == c.position ? 0 : 1) << c.slider << " at " << c.x;
    }
    EXPECT_EQ(Count("session_violations"), 0);
}

TEST_F(LightingPanelTest, DraggingASliderWritesEachNewTickAndTheReleaseNothing) {
    TurnViewOn();
    QSlider& brightness = Slider(1178);
    brightness.resize(230, 24);
    const long long writes = Count("6");
    // The press alone already moves the slider, here from 5 to tick 0, which is the first of the
    // three writes.
    QTest::mousePress(&brightness, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(brightness.value(), 0);
    QTest::mouseMove(&brightness, QPoint(100, 12));
    // x = 100 and x = 105 are 2.1 and 2.3 ticks along the track. Both round to tick 2, so the
    // second move must not write again.
    QTest::mouseMove(&brightness, QPoint(105, 12));
    EXPECT_EQ(brightness.value(), 2);
    // The pointer leaves the 230-pixel slider, yet the drag goes on and the value stops at the
    // last tick, 5. The release at the same point brings no new value.
    QTest::mouseMove(&brightness, QPoint(300, 12));
    QTest::mouseRelease(&brightness, Qt::LeftButton, {}, QPoint(300, 12));
    EXPECT_EQ(brightness.value(), 5);
    EXPECT_EQ(Settings()[Byte(LightingByte::Brightness)], 5);
    EXPECT_EQ(Count("6") - writes, 3);  // 0, 2 and 5
    // Moving without a pressed button drags nothing.
    QTest::mouseMove(&brightness, QPoint(10, 12));
    EXPECT_EQ(brightness.value(), 5);
}

// Arrow and page keys move by the same single step, Home goes to 0, and a key that cannot move the
// value any further writes nothing.
TEST_F(LightingPanelTest, KeysMoveASliderOneStepAWrite) {
    TurnViewOn();
    QSlider& brightness = Slider(1178);
    ASSERT_EQ(brightness.value(), 5);
    struct Case {
        Qt::Key key;
        int value;
    };
    // The cases form a chain, so their order matters: 5, 4, 3, 2, 3, 4, 5, then Page Up held at 5,
    // Home to 0 and Left held at 0. The two held steps are the ones that expect no write.
    const Case cases[] = {{Qt::Key_Left, 4},   {Qt::Key_PageDown, 3}, {Qt::Key_Down, 2},
                          {Qt::Key_PageUp, 3}, {Qt::Key_Right, 4},    {Qt::Key_Up, 5},
                          {Qt::Key_PageUp, 5}, {Qt::Key_Home, 0},     {Qt::Key_Left, 0}};
    for (const Case& c : cases) {
        const int before = brightness.value();
        const long long writes = Count("6");
        QTest::keyClick(&brightness, c.key);
        EXPECT_EQ(brightness.value(), c.value) << c.key;
        EXPECT_EQ(Settings()[Byte(LightingByte::Brightness)], c.value) << c.key;
        EXPECT_EQ(Count("6") - writes, before == c.value ? 0 : 1) << c.key;
    }

    // A notch of the wheel is one step too.
    QTest::keyClick(&brightness, Qt::Key_Right);
    QTest::keyClick(&brightness, Qt::Key_Right);
    // The table ended at 0, so two presses of Right bring the value to 2, away from both ends. The
    // wheel can then move it either way without being stopped.
    ASSERT_EQ(brightness.value(), 2);
    const long long writes = Count("6");
    // Qt reports one notch of an ordinary wheel as an angle of 120, in eighths of a degree.
    QWheelEvent notch(QPointF(50, 12), brightness.mapToGlobal(QPointF(50, 12)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&brightness, &notch);
    // Which way the notch goes is left open; the distance has to be exactly one step, from 2 to 1
    // or to 3.
    EXPECT_EQ(std::abs(brightness.value() - 2), 1);
    EXPECT_EQ(Count("6") - writes, 1);
}

TEST_F(LightingPanelTest, ResetShowsTheBrushItResetsPressed) {
    TurnViewOn();
    Choose(*window().LightingModeList(), 2);
    // Picks brush 1. The two brush buttons act as a pair: the chosen one shows its down picture
    // and the other its up picture.
    Click(1165);
    ASSERT_EQ(panel_->Mirror().values.brush, 1);
    EXPECT_EQ(ShownPicture(1164), PictureColour("user1up.bmp"));
    EXPECT_EQ(ShownPicture(1165), PictureColour("user2down.bmp"));

    // The reset changes the brush without a click on either button, so it has to redraw the pair
    // as well as set the mirror and the keyboard's byte back to 0.
    panel_->ResetLighting();
    EXPECT_EQ(panel_->Mirror().values.brush, 0);
    EXPECT_EQ(Settings()[Byte(LightingByte::Brush)], 0);
    EXPECT_EQ(ShownPicture(1164), PictureColour("user1down.bmp"));
    EXPECT_EQ(ShownPicture(1165), PictureColour("user2up.bmp"));
}

TEST_F(LightingPanelTest, PatternChangeWithTheViewOffWritesNothing) {
    TurnViewOn();
    Choose(*window().LightingModeList(), 2);
    // The view is already on, so this click on its switch turns it off while the keyboard stays in
    // the per-key mode.
    Click(1167);
    ASSERT_FALSE(panel_->LightingViewOn());
    EXPECT_EQ(summariesRefreshed_, 1);
    // Both counters are taken after the view is off, so that writes caused by the setup above are
    // not counted against the pattern choice.
    const long long settingsWrites = Count("6");
    const long long colourWrites = Count("17");

    Choose(*window().PatternList(), 1);
    EXPECT_EQ(Count("6"), settingsWrites);
    EXPECT_EQ(Count("17"), colourWrites);
    // The choice is still held in the panel's mirror, which is why the frames can follow it
    // without a write.
    EXPECT_EQ(panel_->Mirror().values.pattern, 1);
    // Pattern 1 holds LED 0 (Esc): the frames follow it all the same.
    EXPECT_EQ(FrameOf(kEsc), kWhite);

    // With the view on the choice is written.
    TurnViewOn();
    Choose(*window().PatternList(), 3);
    EXPECT_EQ(Settings()[Byte(LightingByte::Pattern)], 3);
}

TEST_F(LightingPanelTest, FillOfPatternTwoOfProfileTwo) {
    // The order matters: the profile is set first, then its lighting is read (0 means success),
    // and the panel shows what was read.
    panel_->SetLightingProfile(1);
    ASSERT_EQ(panel_->ReadLighting(), 0);
    panel_->ShowLighting();
    TurnViewOn();
    Choose(*window().LightingModeList(), 2);
    Choose(*window().PatternList(), 2);
    // The whole colour memory is kept for comparison, so a fill that touches another pattern or
    // profile fails the test too.
    const std::vector<std::uint8_t> before = Colours();

    Click(1207);
    std::vector<std::uint8_t> expected = before;
    // Profile 1 starts at 256 and each pattern takes 21 bytes, so pattern 2 starts at 256 + 2 * 21
    // = 298 and ends with byte 318. This 42 is two patterns and not the 42-byte settings of a
    // profile.
    std::fill_n(expected.begin() + 256 + 42, 21, 0xFF);
    EXPECT_EQ(Colours(), expected);
    EXPECT_EQ(Settings()[Byte(LightingByte::Pattern, 1)], 2);
    // Selection flags are kept per profile and pattern: the fill sets the flag for profile 1,
    // pattern 2, and leaves pattern 2 of profile 0 unset.
    for (int id : {kEsc, kFn, 1000}) {
        EXPECT_EQ(FrameOf(id), kWhite) << id;
        EXPECT_TRUE(window().Button(id)->SelectionFlag(1, 2)) << id;
        EXPECT_FALSE(window().Button(id)->SelectionFlag(0, 2)) << id;
    }

    // The counterpart of the fill clears the same 21 bytes. The expected memory is carried on from
    // above, so everything outside them must still match the first snapshot.
    Click(1156);
    std::fill_n(expected.begin() + 256 + 42, 21, 0x00);
    EXPECT_EQ(Colours(), expected);
    EXPECT_EQ(FrameOf(kFn), kBlack);
    EXPECT_FALSE(window().Button(kFn)->SelectionFlag(1, 2));
}

TEST_F(LightingPanelTest, FnClickedWithBrushZero) {
    TurnViewOn();
    // Outside the per-key mode a key click does nothing.
    Click(kFn);
    EXPECT_FALSE(window().Button(kFn)->HasFrame());

    Choose(*window().LightingModeList(), 2);
    // Emptying the pattern first lets the test compare a whole byte below: after the click the bit
    // of Fn is the one bit set in it.
    Click(1156);  // an empty pattern 0
    Click(1164);
    EXPECT_EQ(Settings()[Byte(LightingByte::Brush)], 0);
    const long long colourWrites = Count("17");
    Click(kFn);
    // Fn is the bit 0x20 in byte 7 of pattern 0. Profile 0 and pattern 0 both start at offset 0,
    // so no base has to be added.
    EXPECT_EQ(Colours()[7], 0x20);
    // One key click costs one colour write.
    EXPECT_EQ(Count("17"), colourWrites + 1);
    EXPECT_EQ(FrameOf(kFn), kWhite);
    EXPECT_TRUE(window().Button(kFn)->SelectionFlag(0, 0));

    // Brush 1 takes a key out again.
    Click(1165);
    // The brush decides what a click does, and it does not toggle: brush 0 sets the key's bit and
    // brush 1 clears it, along with the frame colour and the selection flag.
    Click(kFn);
    EXPECT_EQ(Colours()[7], 0x00);
    EXPECT_EQ(FrameOf(kFn), kBlack);
    EXPECT_FALSE(window().Button(kFn)->SelectionFlag(0, 0));
}

// Moves mode, pattern, multimedia keys and brightness away from their defaults first, so that each
// check after the reset can tell a restored value from an untouched one.
TEST_F(LightingPanelTest, ResetWithThePerKeyMode) {
    TurnViewOn();
    Choose(*window().LightingModeList(), 2);
    Click(1207);  // pattern 0 full
    Click(1215);  // multimedia keys off
    static_cast<QSlider*>(window().LightingControl(1178))->setValue(1);
    const long long settingsWrites = Count("6");
    const long long colourWrites = Count("17");

    panel_->ResetLighting();
    const std::vector<std::uint8_t> colours = Colours();
    // The default patterns are compared with the start of the colour memory, over their own
    // length; bytes behind them are not looked at.
    EXPECT_TRUE(std::equal(DefaultPatterns().begin(), DefaultPatterns().end(), colours.begin()));
    // The reset takes four colour writes and two settings writes. The counts are differences,
    // because the setup above has written as well.
    EXPECT_EQ(Count("17") - colourWrites, 4);
    EXPECT_EQ(Count("6") - settingsWrites, 2);
    const std::vector<std::uint8_t> settings = Settings();
    // The reset record is zero apart from its first three bytes: mode 1, brightness 5 and speed 3.
    // Settings behind the record's length are not compared.
    std::vector<std::uint8_t> record(kResetRecordSize, 0);
    record[0] = 1;
    record[1] = 5;
    record[2] = 3;
    EXPECT_TRUE(std::equal(record.begin(), record.end(), settings.begin()));
    EXPECT_EQ(window().LightingModeList()->currentIndex(), 0);
    EXPECT_EQ(static_cast<QSlider*>(window().LightingControl(1178))->value(), 5);
    // Speed 3 is shown at position 5 - 3 = 2.
    EXPECT_EQ(static_cast<QSlider*>(window().LightingControl(1179))->value(), 2);
    EXPECT_TRUE(window().Button(1147)->IsChecked());
    EXPECT_FALSE(panel_->Mirror().values.mediaKeysDisabled);
    // The selection flags follow pattern 0 of the defaults: LED 11 in, Esc out.
    EXPECT_FALSE(window().Button(kEsc)->SelectionFlag(0, 0));
}

TEST_F(LightingPanelTest, AKeyboardThatIsGoneLeavesAnEmptyModeList) {
    TurnViewOn();
    ASSERT_EQ(window().LightingModeList()->count(), 3);
    // The keyboard has to go after the panel was filled, so that the next read fails with -1 and
    // the following show empties a list that had three rows.
    keyboard_->sim().Ctl("unplug");
    EXPECT_EQ(panel_->ReadLighting(), -1);
    panel_->ShowLighting();
    EXPECT_EQ(window().LightingModeList()->count(), 0);
    // A key click finds no per-key row and does nothing.
    Click(kFn);
    EXPECT_FALSE(window().Button(kFn)->HasFrame());
}

// Starts the virtual keyboard with modes 1 and 5 alone, so the panel has no per-key row to offer.
class LightingPanelWithoutPerKeyMode : public LightingPanelTest {
  protected:
    std::vector<std::string> Modes() const override { return {"--modes", "1,5"}; }
};

TEST_F(LightingPanelWithoutPerKeyMode, ResetLeavesTheKeySelectionsAlone) {
    TurnViewOn();
    Choose(*window().LightingModeList(), 1);
    const long long settingsWrites = Count("6");
    panel_->ResetLighting();
    // Compared with zero and not with an earlier count: without the per-key mode neither the setup
    // nor the reset may send colours. The two settings writes of the reset remain.
    EXPECT_EQ(Count("17"), 0);
    EXPECT_EQ(Count("6") - settingsWrites, 2);
    EXPECT_EQ(Settings()[0], 1);
}

// From the keyboard alone: Space on the view switch, the arrows in the mode list, Enter on a
// brush; assistive technology is told each switch's and option's state.
TEST_F(LightingPanelTest, TheKeyboardAloneWorksThePanel) {
    CTessarinDlg& dlg = window();
    // The window must be shown and active before a control can hold the focus, which the hasFocus
    // checks below rely on.
    dlg.ShowWithTaskbarButton();
    QApplication::setActiveWindow(&dlg);
    // Asks for the state anew on each call, so the same lambda can be used before and after a
    // change.
    const auto checked = [&dlg](int id) {
        return QAccessible::queryAccessibleInterface(dlg.LightingControl(id))->state().checked;
    };
    QWidget& view = *dlg.LightingControl(1167);
    EXPECT_FALSE(checked(1167));
    view.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&view, Qt::Key_Space);
    ASSERT_TRUE(panel_->LightingViewOn());
    EXPECT_TRUE(checked(1167));

    // The mode list is hidden until the view is on, so Tab can reach it only after Space has
    // worked.
    QTest::keyClick(&view, Qt::Key_Tab);
    QComboBox& modes = *dlg.LightingModeList();
    ASSERT_TRUE(modes.hasFocus());
    QTest::keyClick(&modes, Qt::Key_Down);
    EXPECT_EQ(Settings()[Byte(LightingByte::Mode)], 5);
    QTest::keyClick(&modes, Qt::Key_Down);
    EXPECT_EQ(Settings()[Byte(LightingByte::Mode)], 254);
    // Changing the mode shows and hides controls around the list; the focus must survive that, or
    // the next arrow key would go elsewhere.
    EXPECT_TRUE(modes.hasFocus());

    EXPECT_TRUE(checked(1164));
    EXPECT_FALSE(checked(1165));
    QWidget& removing = *dlg.LightingControl(1165);
    removing.setFocus(Qt::TabFocusReason);
    // Return has to choose the focused option as a click does: the byte changes and the checked
    // state moves from brush 0 to brush 1.
    QTest::keyClick(&removing, Qt::Key_Return);
    EXPECT_EQ(Settings()[Byte(LightingByte::Brush)], 1);
    EXPECT_FALSE(checked(1164));
    EXPECT_TRUE(checked(1165));
    EXPECT_EQ(Count("session_violations"), 0);
}

// A write the keyboard does not take (refused, or answered with another command) leaves the
// panel showing what the keyboard holds and is told in a box; once the keyboard behaves, the
// same move writes.
TEST_F(LightingPanelTest, AWriteTheKeyboardDoesNotTakeIsShownAsNotTaken) {
    for (const char* fault : {"fault status-ff 1000", "fault echo 1000"}) {
        SCOPED_TRACE(fault);
        TurnViewOn();
        auto& brightness = *static_cast<QSlider*>(window().LightingControl(1178));
        // Read from the keyboard and not assumed, since the second pass starts from what the first
        // one wrote. With 5 held, the first pass tries 0 and ends at 0, and the second then tries
        // 1.
        const std::uint8_t held = Settings()[Byte(LightingByte::Brightness)];
        std::vector<std::string> boxes;
        // The presenter stands in for the real box, which would wait for an answer, and keeps the
        // key of each request.
        SetMessageBoxPresenter([&](const MessageBoxRequest& request) {
            boxes.push_back(request.key);
            return MessageAnswer::Ok;
        });
        keyboard_->sim().Ctl(fault);
        brightness.setValue(held == 0 ? 1 : 0);
        // Exactly one box: putting the slider back to the held value must not lead to another
        // failing write and a second message.
        EXPECT_EQ(boxes, std::vector<std::string>{"MAIN_PROMPT_LIGHTING_FAILED"});
        EXPECT_EQ(brightness.value(), held);
        EXPECT_EQ(panel_->Mirror().values.brightness, held);
        EXPECT_EQ(Settings()[Byte(LightingByte::Brightness)], held);

        keyboard_->sim().Ctl("fault clear");
        brightness.setValue(held == 0 ? 1 : 0);
        EXPECT_EQ(Settings()[Byte(LightingByte::Brightness)], held == 0 ? 1 : 0);
        // The count is still one, so the write that succeeded brought no message.
        EXPECT_EQ(boxes.size(), 1u);
        // The presenter refers to the local list of boxes, so it has to be removed before the list
        // goes out of scope at the end of the pass.
        SetMessageBoxPresenter(nullptr);
    }
}

}  // namespace
}  // namespace tessarin::testing
