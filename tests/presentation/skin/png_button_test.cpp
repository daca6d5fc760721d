/*
 * Drives one CPngButton with events sent straight to it and looks at what it paints, signals and
 * reports to accessibility. The surfaces are plain fills of different reds, so the middle pixel of
 * a grab names the surface that was drawn. Setters and events change the button's state, and
 * grab() then paints it at once, without waiting for an event loop. The button holds pointers to
 * the fixture's surfaces, which therefore have to stay in place while it lives.
 */
#include "presentation/skin/png_button.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "presentation/skin/skin_pictures.h"

namespace tessarin {
namespace {

using testing::SolidPicture;

QRgb Shade(int id) {
    // A colour channel has 8 bits, so ids from 0 to 6 stay distinct (6 gives 240) while 7 would
    // wrap round. Id 0 is black.
    return qRgb(40 * id, 0, 0);
}

class PngButtonTest : public ::testing::Test {
  protected:
    PngButtonTest() {
        window_.resize(100, 100);
        button_.setGeometry(10, 10, 20, 10);
        button_.SetStatePictures(
            {&surfaces_[0], &surfaces_[1], &surfaces_[2], &surfaces_[3], &surfaces_[4]}, true);
        window_.show();
    }

    void Hover() {
        // The same point in the button's and in the window's coordinates: the button lies at 10,
        // 10, so 5, 5 inside it is 15, 15.
        QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QCoreApplication::sendEvent(&button_, &enter);
    }

    void SendMouse(QEvent::Type type) {
        // For a release Qt reports the buttons still held afterwards, so the left button must no
        // longer be among them.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(5, 5), QPointF(15, 15), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&button_, &event);
    }

    QRgb ShownColour() { return button_.grab().toImage().pixel(10, 5); }

    // normal, over, pressed, disabled, checked, mode off, mode on
    std::vector<SkinSurface> surfaces_{
        {SolidPicture(100, 100, Shade(1))}, {SolidPicture(100, 100, Shade(2))},
        {SolidPicture(100, 100, Shade(3))}, {SolidPicture(100, 100, Shade(4))},
        {SolidPicture(100, 100, Shade(5))}, {SolidPicture(100, 100, Shade(6))},
        {SolidPicture(100, 100, Shade(0))}};
    QWidget window_;
    // Declared after surfaces_ and window_, so it is destroyed first: the surfaces outlive the
    // pointers to them, and the window no longer has this member as a child that it would try to
    // delete.
    CPngButton button_{&window_};
};

TEST_F(PngButtonTest, DrawsTheFirstStateThatHoldsWithDisabledWinning) {
    struct Case {
        const char* name;
        bool enabled, modeFlag;
        int modeValue;
        bool down, hover, checked;
        int shown;
    };
    // The rows together fix the order disabled, mode, pressed, hover, checked, normal. The mode
    // pictures count only while modeFlag is set; then the value 0 picks the off picture and 7 the
    // on picture.
    const Case cases[] = {
        {"normal", true, false, 0, false, false, false, 1},
        {"hover", true, false, 0, false, true, false, 2},
        {"checked", true, false, 0, false, false, true, 5},
        {"hover over checked", true, false, 0, false, true, true, 2},
        {"pressed over hover", true, false, 0, true, true, true, 3},
        {"mode off over pressed", true, true, 0, true, true, true, 6},
        {"mode on", true, true, 7, false, false, false, 0},
        {"disabled over everything", false, true, 7, true, true, true, 4},
        {"disabled over checked and hover", false, false, 0, false, true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State is set up on an enabled button and the case's own enabled value comes last, so the
        // disabled cases are buttons that become disabled while hovered or checked.
        button_.setEnabled(true);
        button_.SetModePictures(&surfaces_[5], &surfaces_[6], c.modeFlag, c.modeValue, true);
        button_.SetChecked(c.checked, true);
        button_.setDown(c.down);
        if (c.hover) {
            Hover();
        }
        button_.setEnabled(c.enabled);
        // Guards the case itself: disabling must not have dropped the hover, or the disabled rows
        // would no longer show that disabled wins over it.
        ASSERT_EQ(button_.IsHover(), c.hover);
        EXPECT_EQ(ShownColour(), Shade(c.shown));
        // Ends the hover, which would otherwise carry over into the next case and fail its check
        // of IsHover.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button_, &leave);
    }
}

TEST_F(PngButtonTest, FrameReplacesThePictureWithATwoPixelOutline) {
    button_.SetFrame(QColor(Qt::white), 5, true);
    const QImage shown = button_.grab().toImage();
    // On a button of 20 by 10 these are the outer and second pixels at two corners and along the
    // edges. Row 2 is the first one inside, so the outline is two pixels wide although the width
    // passed is 5.
    for (const QPoint edge : {QPoint(0, 0), QPoint(1, 1), QPoint(19, 9), QPoint(18, 8),
                              QPoint(10, 0), QPoint(10, 1), QPoint(0, 5), QPoint(19, 5)}) {
        EXPECT_EQ(shown.pixel(edge), qRgb(255, 255, 255)) << edge.x() << "," << edge.y();
    }
    EXPECT_NE(shown.pixel(10, 2), qRgb(255, 255, 255));
    // With the frame on, the inside does not show the normal picture either.
    EXPECT_NE(shown.pixel(10, 5), Shade(1));

    // A width above the limit is cut down when the frame is switched on, but kept as given when it
    // is switched off; switching off also brings the picture back.
    button_.SetFrame(QColor(Qt::white), 500, true);
    EXPECT_EQ(button_.FrameWidth(), kFrameWidthLimit);
    button_.SetFrame(QColor(Qt::white), 500, false);
    EXPECT_EQ(button_.FrameWidth(), 500);
    EXPECT_EQ(ShownColour(), Shade(1));
}

TEST_F(PngButtonTest, DoubleClickActsAsTwoClicks) {
    using Sequence = std::vector<QEvent::Type>;
    // The first sequence needs the double click to count as a press, or its last release would
    // give no click. The second has a press already down, so there the double click must not add a
    // third click.
    const Sequence sequences[] = {
        // the double click in place of the second press
        {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
         QEvent::MouseButtonRelease},
        // the double click after the second press
        {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease},
    };
    for (const Sequence& sequence : sequences) {
        int clicks = 0;
        const auto connection =
            QObject::connect(&button_, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        for (const QEvent::Type type : sequence) {
            SendMouse(type);
        }
        // The lambda refers to this round's counter, which is gone in the next round while the
        // button lives on.
        QObject::disconnect(connection);
        EXPECT_EQ(clicks, 2) << sequence.size() << " events";
    }
}

TEST_F(PngButtonTest, TooltipShowsAfterThreeHundredMilliseconds) {
    // An empty text creates no tooltip object at all.
    button_.SetTooltip(QString(), true);
    EXPECT_EQ(button_.Tooltip(), nullptr);

    button_.SetTooltip(QStringLiteral("Help"), false);
    ASSERT_NE(button_.Tooltip(), nullptr);
    EXPECT_EQ(button_.Tooltip()->Delay(), std::chrono::milliseconds(300));
    EXPECT_EQ(button_.Tooltip()->Text(), QStringLiteral("Help"));
    // The false passed above stores the text but leaves the tooltip inactive.
    EXPECT_FALSE(button_.Tooltip()->IsActive());

    Hover();  // sets the stored text again, activated
    ASSERT_NE(button_.Tooltip(), nullptr);
    EXPECT_TRUE(button_.Tooltip()->IsActive());
    EXPECT_EQ(button_.Tooltip()->Text(), QStringLiteral("Help"));

    // Removing has to forget the stored text as well, since entering the button would otherwise
    // build the tooltip again from it. The leave event makes the following Hover a fresh entry.
    button_.RemoveTooltip();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button_, &leave);
    Hover();
    EXPECT_EQ(button_.Tooltip(), nullptr);
}

TEST_F(PngButtonTest, PaintHookLearnsWhetherTheNormalSurfaceWasDrawn) {
    std::vector<bool> calls;
    button_.SetPaintHook([&calls](CPngButton&, bool normal) { calls.push_back(normal); });
    button_.grab();
    Hover();
    button_.grab();
    // The first grab draws the normal surface and the second the hover surface. Comparing the full
    // list also requires exactly one call for each grab.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

// Enter acts as Space does: down while held, one click on the release.
TEST_F(PngButtonTest, EnterAndSpaceClickOnceOnRelease) {
    int clicks = 0;
    QObject::connect(&button_, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        clicks = 0;
        QTest::keyPress(&button_, key);
        // Down and the pressed picture come with the key press, while the click has to wait for
        // the release.
        EXPECT_TRUE(button_.isDown()) << key;
        EXPECT_EQ(ShownColour(), Shade(3)) << key;  // pressed
        EXPECT_EQ(clicks, 0) << key;
        QTest::keyRelease(&button_, key);
        EXPECT_EQ(clicks, 1) << key;
        // The button is already up, so this release must not count again.
        QTest::keyRelease(&button_, key);  // a release without its press
        EXPECT_EQ(clicks, 1) << key;
    }
}

TEST_F(PngButtonTest, AssistiveTechnologySeesItsKindAndCheckedState) {
    CPngButton option(&window_);
    option.SetAccessibleKind(AccessibleKind::Option);
    option.setText(QStringLiteral("Profile 2"));
    option.SetChecked(true, true);
    // The interface belongs to Qt's accessibility cache, so the test does not delete it. The same
    // pointer is asked again after SetChecked(false) and has to give the current state, not a copy
    // from the time of the query.
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(&option);
    EXPECT_EQ(seen->role(), QAccessible::RadioButton);
    EXPECT_EQ(seen->text(QAccessible::Name), QStringLiteral("Profile 2"));
    EXPECT_TRUE(seen->state().checkable);
    EXPECT_TRUE(seen->state().checked);
    option.SetChecked(false, true);
    EXPECT_FALSE(seen->state().checked);

    int clicks = 0;
    QObject::connect(&option, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // The toggle action has to arrive as an ordinary click, so code connected to clicked also
    // serves assistive tools.
    seen->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 1);

    // A toggle told a state it does not draw.
    CPngButton toggle(&window_);
    toggle.SetAccessibleKind(AccessibleKind::Toggle);
    // This changes only what is reported: accessibility says checked while IsChecked, the drawn
    // state, stays false.
    toggle.SetAccessibleChecked(true);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&toggle)->role(), QAccessible::CheckBox);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&toggle)->state().checked);
    EXPECT_FALSE(toggle.IsChecked());

    // A push button keeps its checked look to itself: a key's assigned look is no state.
    button_.setAccessibleName(QStringLiteral("Q: sends B"));
    button_.SetChecked(true, true);
    QAccessibleInterface* key = QAccessible::queryAccessibleInterface(&button_);
    EXPECT_EQ(key->role(), QAccessible::Button);
    EXPECT_EQ(key->text(QAccessible::Name), QStringLiteral("Q: sends B"));
    EXPECT_FALSE(key->state().checked);
}

}  // namespace
}  // namespace tessarin
