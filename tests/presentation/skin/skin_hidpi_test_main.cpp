#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

// The skin tests that run again on a screen of device pixel ratio 2.
TEST(HiDpiScreenTest, TheScreenHasRatioTwo) {
    EXPECT_EQ(qApp->devicePixelRatio(), 2.0);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
