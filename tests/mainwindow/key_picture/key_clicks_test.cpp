/*
 * Tests where a click on a key button goes and how the buttons look in each state. The click tests
 * wire OnKeyButton into the window with a lighting port and an opener that only records ids, so a
 * click ends up in opened_, in the port's list or nowhere. The look tests leave that wiring out,
 * change the button state directly and sample a pixel.
 */
#include <QTest>

#include <vector>

#include "key_picture_fixture.h"
#include "mainwindow/key_picture/key_button_click.h"
#include "mainwindow/key_picture/lighting_view_off.h"
#include "model/keys/g_key_table.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {
namespace {

constexpr int kEsc = 1022;
constexpr int kFn = 1174;
constexpr int kD1 = 1016;

// The lighting panel's side of a click, as far as the picture sees it.
class LightingView : public LightingClickPort {
  public:
    bool LightingViewOn() const override { return on; }
    void LightingClick(int controlId) override { clicks.push_back(controlId); }
    bool on = false;
    std::vector<int> clicks;
};

class KeyClicksTest : public KeyPictureTest {
  protected:
    // The action keeps a reference to the port, so the port must live as long as clicks are made.
    CTessarinDlg& Shown(LightingClickPort& lighting) {
        CTessarinDlg& dlg = MakeInitialisedWindow();
        CTessarinDlg::Actions actions;
        actions.keyButton = [this, &lighting](int id) {
            OnKeyButton(id, lighting, [this](int buttonId) {
                opened_.push_back(buttonId);
                return 1;
            });
        };
        dlg.SetActions(std::move(actions));
        dlg.ShowWithTaskbarButton();
        return dlg;
    }
    void Click(int id) { QTest::mouseClick(window().Button(id), Qt::LeftButton); }
    std::vector<int> opened_;
};

TEST_F(KeyClicksTest, KeyClicksOpenTheDialogButFnDoesNothing) {
    LightingViewOff off;
    Shown(off);
    for (int id : {kEsc, kFn, 1010}) {
        Click(id);
    }
    // Three clicks leave two ids, in click order: Fn is dropped before the opener is called.
    EXPECT_EQ(opened_, (std::vector<int>{kEsc, 1010}));
}

TEST_F(KeyClicksTest, WithTheLightingViewOnClicksGoToTheLightingPanel) {
    LightingView lighting;
    Shown(lighting);
    // The flag changes after the wiring, so this holds only if the port is asked anew at each
    // click.
    lighting.on = true;
    Click(kEsc);
    Click(kFn);
    EXPECT_EQ(lighting.clicks, (std::vector<int>{kEsc, kFn}));
    EXPECT_TRUE(opened_.empty());

    lighting.on = false;
    Click(kEsc);
    EXPECT_EQ(lighting.clicks.size(), 2u);
    EXPECT_EQ(opened_, std::vector<int>{kEsc});
}

TEST_F(KeyClicksTest, BeingEditedLookWhileOpenThenTheOrdinaryLookWithItsAssignment) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    CPngButton& esc = *dlg.Button(kEsc);
    esc.SetChecked(true, true);
    EXPECT_EQ(PixelOf(esc), kDisableColour);

    dlg.ShowKeyBeingEdited(kEsc, true);
    EXPECT_EQ(PixelOf(esc), kOverColour);  // checked or not
    // Unchecking during editing must not show at once. The new state appears only when editing
    // ends, as the normal colour below.
    esc.SetChecked(false, true);
    EXPECT_EQ(PixelOf(esc), kOverColour);

    dlg.ShowKeyBeingEdited(kEsc, false);
    EXPECT_EQ(PixelOf(esc), kNormalColour);
    esc.SetChecked(true, true);
    EXPECT_EQ(PixelOf(esc), kDisableColour);

    dlg.ShowKeyBeingEdited(1128, true);  // not a key: left alone
    EXPECT_EQ(PixelOf(*dlg.Button(1128)), kNormalColour);
}

TEST_F(KeyClicksTest, ClearKeyLooksTurnsOffFramesAndAssignedLooks) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    // A G key, an ordinary key and Fn, so that clearing is checked on different kinds of button.
    const std::vector<int> ids = {GKeyControlIds()[0], kEsc, kFn};
    for (int id : ids) {
        dlg.Button(id)->SetChecked(true, true);
        dlg.Button(id)->SetFrame(Qt::white, 2, true);
    }
    dlg.ClearKeyLooks();
    for (int id : ids) {
        EXPECT_FALSE(dlg.Button(id)->IsChecked()) << id;
        EXPECT_FALSE(dlg.Button(id)->HasFrame()) << id;
        EXPECT_EQ(PixelOf(*dlg.Button(id)), kNormalColour) << id;
    }
}

}  // namespace
}  // namespace tessarin::testing
