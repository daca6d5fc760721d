/*
 * Opens the key dialog for main window buttons, works it by clicks and checks what reaches the
 * stored key table. The usual path is to set the profile and bank on the fake host, call Open,
 * choose a page, click OK and read the result with Entry. Other cases check when the dialog
 * refuses to open, its texts in several languages, and which on-screen keyboard program is
 * started.
 */
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include <mutex>

#include "editors/key_dialog/composite_controls.h"
#include "editors/key_dialog/on_screen_keyboard.h"
#include "key_dialog_fixture.h"
#include "model/profile/model_state.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"

namespace tessarin::testing {
namespace {

using namespace composite;

// Control ids in the main window. The bank picks the slot: G1 is 256 in bank A and 265 in bank B,
// so G9, eight further on, is 264 and 273.
constexpr int kG1Button = 1000;
constexpr int kG9Button = 1143;

TEST_F(KeyDialogTest, TheMacroButtonOpensG9CentredOnTheMacroPageOnly) {
    StoreMacro(4, u"Four");
    host_.bank = KeyBank::B;
    Open(kG9Button);
    EXPECT_TRUE(dialog().IsMacroOnly());
    EXPECT_EQ(dialog().Slot(), 273);
    EXPECT_EQ(dialog().PageKind(), kActionMacro);
    for (int id : {kTabKey, kTabMedia, kTabFunction, kClear}) {
        EXPECT_FALSE(dialog().Button(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(dialog().Button(kTabMacro)->isEnabled());
    EXPECT_TRUE(dialog().Control(kMacroCombo)->isVisible());
    EXPECT_FALSE(dialog().Control(kSingleHint)->isVisible());
    EXPECT_TRUE(dialog().Button(kTabKey)->text().isEmpty());
    EXPECT_EQ(static_cast<ColorStatic*>(dialog().Control(kHeading))->text().toStdU16String(),
              LangText("MACRO_EDIT_TISHI"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(dialog().pos(), QPoint(screen.left() + (screen.width() - dialog().width()) / 2,
                                     screen.top() + (screen.height() - dialog().height()) / 2));
    Click(kOk);
    const KeyAction entry = Entry(0, 273);
    EXPECT_EQ(entry.type, kActionMacro);
    EXPECT_EQ(entry.parameter, 4u);
    EXPECT_EQ(entry.code, 1);  // the loop count
    // Slot 264 is the same button in bank A, which must stay untouched while bank B is edited.
    EXPECT_EQ(Entry(0, 264).type, kActionDefault);
}

TEST_F(KeyDialogTest, GKeysCarryTheCodeOfTheirBankAndSlot) {
    struct Case {
        KeyBank bank;
        int slot;
        std::uint16_t code;
    };
    // The same button gives a different slot and code in each bank; the two codes differ by
    // 0x1000.
    for (const Case& c : {Case{KeyBank::A, 256, 0x0301}, Case{KeyBank::B, 265, 0x1301}}) {
        host_.bank = c.bank;
        Open(kG1Button);
        Click(kTabMedia);
        static_cast<QComboBox*>(dialog().Control(kMediaCombo))->setCurrentIndex(17);
        Click(kOk);
        const KeyAction entry = Entry(0, c.slot);
        EXPECT_EQ(entry.type, kActionMedia);
        EXPECT_EQ(entry.parameter, 17u);
        EXPECT_EQ(entry.code, c.code);
    }
}

TEST_F(KeyDialogTest, NoKeyOrNoKnownProfileOpensNothing) {
    EXPECT_EQ(dialog().OpenForKey(1006), -1);  // the main window's Apply
    EXPECT_EQ(dialog().OpenForKey(1174), -1);  // Fn
    host_.profile = -1;
    EXPECT_EQ(dialog().OpenForKey(kAButton), -1);
    host_.profile = 0;
    {
        // The inner block gives the lock back before OpenForKey is called. Entry must not be used
        // after the reset, because it reads through the image pointer.
        std::lock_guard lock(ModelLock());
        Model().image.reset();  // between a release of the model and its rebuild
    }
    EXPECT_EQ(dialog().OpenForKey(kAButton), -1);
    EXPECT_FALSE(dialog().IsOpen());
    // An empty map means that the host was not asked to mark a key, not even to unmark one.
    EXPECT_TRUE(host_.beingEditedKeys.empty());
}

TEST_F(KeyDialogTest, CloseIfOpenCancelsWithoutApplying) {
    Open(kAButton);
    Click(kTabFunction);
    EXPECT_EQ(dialog().CloseIfOpen(), 1);
    EXPECT_FALSE(dialog().IsOpen());
    EXPECT_EQ(Entry(0, 0x1E).type, kActionDefault);
    EXPECT_FALSE(host_.modified);
    EXPECT_EQ(host_.beingEditedKeys[kAButton], false);
    // With no dialog open the result is 1 as well, so it does not tell whether anything was
    // closed.
    EXPECT_EQ(dialog().CloseIfOpen(), 1);
}

TEST_F(KeyDialogTest, TheProfileShownIsTheOneEdited) {
    host_.profile = 2;
    Open(kAButton);
    Click(kTabFunction);
    Click(kOk);
    EXPECT_EQ(Entry(2, 0x1E).type, kActionFunction);
    EXPECT_EQ(Entry(0, 0x1E).type, kActionDefault);
}

}  // namespace
}  // namespace tessarin::testing

namespace tessarin::testing {
namespace {

TEST_F(KeyDialogTest, TextsFollowTheLanguageAsked) {
    Open(kAButton);
    for (int language : {1, 2, 0}) {
        dialog().RefreshTexts(language);
        EXPECT_EQ(dialog().Button(composite::kTabKey)->text().toStdU16String(),
                  GetLangText("SINGLE_KEY", language));
        EXPECT_EQ(dialog().Button(composite::kClear)->Tooltip()->Text().toStdU16String(),
                  GetLangText("COMPOSITE_PROMPT_CLEAR", language));
        // Items count from 0 and the text keys from 1, so item 10 has the text of FUNC_KEY_DESC11.
        EXPECT_EQ(static_cast<QComboBox*>(dialog().Control(composite::kFunctionCombo))
                      ->itemText(10)
                      .toStdU16String(),
                  GetLangText("FUNC_KEY_DESC11", language));
    }
}

TEST(OnScreenKeyboard, TheFirstInstalledProgramIsStarted) {
    const std::filesystem::path missing = "/nonexistent/onboard";
    EXPECT_FALSE(StartOnScreenKeyboard(std::vector<std::filesystem::path>{missing}));
    EXPECT_FALSE(StartOnScreenKeyboard(std::vector<std::filesystem::path>{"relative/onboard"}));
    // The missing first path is passed over and the second is started; /bin/true ends at once, so
    // nothing is left running.
    EXPECT_TRUE(StartOnScreenKeyboard(std::vector<std::filesystem::path>{missing, "/bin/true"}));
}

TEST_F(KeyDialogTest, WithoutAnOnScreenKeyboardItsButtonDoesNothing) {
    Open(kAButton);
    // The fixture gives the dialog an empty list of programs, so this click has nothing to start.
    Click(composite::kOnScreenKeyboard);
    EXPECT_TRUE(dialog().IsOpen());
    EXPECT_EQ(dialog().PageKind(), kActionDefault);
    EXPECT_FALSE(dialog().IsApplyEnabled());
}

}  // namespace
}  // namespace tessarin::testing
