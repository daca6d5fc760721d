#include <QGuiApplication>
#include <QScreen>

#include "editors/key_dialog/dialog_placement.h"
#include "key_dialog_fixture.h"

namespace tessarin::testing {
namespace {

TEST(DialogPlacement, TheFirstCornerWithRoomIsTaken) {
    const QRect screen(0, 0, 1000, 800);
    const QSize dialog(600, 440);
    struct Case {
        QRect key;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 50, 40, 40}, {140, 90}},    // right and below
        {{100, 700, 40, 40}, {140, 260}},  // right and above
        {{900, 50, 40, 40}, {300, 90}},    // left and below
        {{900, 700, 40, 40}, {300, 260}},  // left and above
        {{480, 380, 40, 40}, {520, 420}},  // nowhere: right and below
        {{360, 320, 40, 40}, {400, 360}},  // right and below, to the last pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceBesideKey(c.key, dialog, screen), c.expected)
            << c.key.x() << "," << c.key.y();
    }
    EXPECT_EQ(PlaceCentred({601, 441}, screen), QPoint(199, 179));
}

TEST_F(KeyDialogTest, TheDialogOpensBesideTheClickedKey) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    host_.keyRects[kAButton] = QRect(screen.left() + 10, screen.top() + 10, 30, 30);
    Open(kAButton);
    EXPECT_EQ(dialog().pos(), QPoint(screen.left() + 40, screen.top() + 40));
}

}  // namespace
}  // namespace tessarin::testing
