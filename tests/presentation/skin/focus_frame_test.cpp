/*
 * Checks how the focus frame is drawn and how the frame widget follows the focus. The drawing
 * tests paint into an image, once with the built-in ring and once with a picture file; the last
 * test moves the focus between two real buttons and compares the frame's target, visibility and
 * geometry.
 */
#include "presentation/skin/focus_frame.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

const QColor kBackground(0, 0, 0);
const QColor kRing(255, 130, 0);
const QColor kEdge(0, 200, 0);
const QColor kCorner(200, 0, 0);

// A program folder of its own, so that each test's focus frame picture is read afresh.
class FocusFrameTest : public ::testing::Test {
  protected:
    // The Skins folder starts out empty, so a test gets the built-in ring unless it calls
    // WritePicture() before drawing.
    FocusFrameTest() {
        AppPaths paths = app_.paths();
        paths.programFolder = app_.temp().path() / "program";
        std::filesystem::create_directories(paths.programFolder / "Skins");
        SetAppPaths(paths);
    }

    // 24 by 24, transparent inside a 2-pixel edge; the top-left corner's 6 by 6 is marked.
    void WritePicture() {
        QImage picture(24, 24, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // With a pen, drawRect would cover one more pixel in each direction and the edge would no
        // longer be 2 pixels wide.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kEdge);
        painter.drawRect(0, 0, 24, 2);
        painter.drawRect(0, 22, 24, 2);
        painter.drawRect(0, 0, 2, 24);
        painter.drawRect(22, 0, 2, 24);
        // Marks 6 by 2 pixels, the part of the top edge that belongs to the corner.
        painter.fillRect(0, 0, 6, 2, kCorner);
        // Painting has to be finished before the image is saved.
        painter.end();
        const auto file = GetAppPaths().programFolder / "Skins" / "focus_frame.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    }

    static QImage Drawn(QSize size) {
        QImage target(size, QImage::Format_RGB32);
        target.fill(kBackground);
        QPainter painter(&target);
        DrawFocusFrame(painter, target.rect());
        return target;
    }

    testing::ScopedAppPaths app_;
};

TEST_F(FocusFrameTest, WithoutThePictureARingOfTwoPixelsIsDrawn) {
    const QImage drawn = Drawn(QSize(40, 30));
    // Columns 0 and 1 belong to the ring and column 2, checked below, does not, which fixes the
    // width at two.
    for (QPoint ring : {QPoint(0, 15), QPoint(1, 15), QPoint(20, 0), QPoint(39, 15)}) {
        EXPECT_EQ(drawn.pixelColor(ring), kRing) << ring.x() << "," << ring.y();
    }
    EXPECT_EQ(drawn.pixelColor(2, 15), kBackground);
    EXPECT_EQ(drawn.pixelColor(20, 15), kBackground);
}

// The corners keep their size and the edges stretch between them.
TEST_F(FocusFrameTest, ThePictureIsLaidAroundAsANinePatch) {
    WritePicture();
    const QImage drawn = Drawn(QSize(100, 40));
    EXPECT_EQ(drawn.pixelColor(0, 0), kCorner);
    // Tells a nine-patch from plain scaling: stretched from 24 to 100 pixels, the mark would reach
    // column 24 and cover column 7 too, but here it ends at column 5.
    EXPECT_EQ(drawn.pixelColor(5, 1), kCorner);
    EXPECT_EQ(drawn.pixelColor(7, 0), kEdge);
    EXPECT_EQ(drawn.pixelColor(50, 1), kEdge);
    EXPECT_EQ(drawn.pixelColor(99, 20), kEdge);
    EXPECT_EQ(drawn.pixelColor(50, 39), kEdge);
    // The edge stays 2 pixels thick; scaled from 24 to 40 rows it would reach into row 2.
    EXPECT_EQ(drawn.pixelColor(50, 2), kBackground);
    EXPECT_EQ(drawn.pixelColor(50, 20), kBackground);
}

TEST_F(FocusFrameTest, FollowsTheFocusAndShowsOnceTheKeyboardIsUsed) {
    QWidget window;
    window.resize(200, 100);
    CPngButton first(&window);
    CPngButton second(&window);
    first.setGeometry(10, 10, 40, 20);
    second.setGeometry(60, 10, 40, 20);
    FocusFrame frame(window);
    window.show();
    // Qt gives a widget the keyboard focus only within the active window, so hasFocus() below
    // depends on this.
    QApplication::setActiveWindow(&window);

    // Focus by mouse sets the target but leaves the frame hidden until a key moves the focus.
    first.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(frame.Target(), &first);
    EXPECT_FALSE(frame.Shows());

    QTest::keyClick(&first, Qt::Key_Tab);
    ASSERT_TRUE(second.hasFocus());
    EXPECT_EQ(frame.Target(), &second);
    EXPECT_TRUE(frame.Shows());
    EXPECT_EQ(frame.geometry(), second.geometry());

    // The focus does not change here, so the frame has to notice the move of its target by itself.
    second.move(60, 50);
    EXPECT_EQ(frame.geometry(), second.geometry());
    // Qt passes the focus of a hidden widget on to the next one in the tab order, which here wraps
    // round to the first button.
    second.hide();  // the focus goes on, and the frame with it
    EXPECT_EQ(frame.Target(), &first);
    EXPECT_EQ(frame.geometry(), first.geometry());

    // Assistive technology does not list the frame among the window's controls.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->childCount(), 2);
}

}  // namespace
}  // namespace tessarin
