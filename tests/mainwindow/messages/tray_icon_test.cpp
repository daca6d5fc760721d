/*
 * Checks which icon numbers TrayIcon hands to its view. Mode 0 shows a number and remembers it, or
 * with icon 0 brings back the remembered one; mode 1 shows 142 and leaves the memory alone.
 * RunSteps plays a list of such calls on a fresh icon and checks the number shown after each step,
 * and its callers compare the full list the view received.
 */
#include "mainwindow/tray/tray_icon.h"

#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/messages/recording_view.h"

namespace tessarin {
namespace {

using testing::RecordingTrayView;

struct Step {
    int mode;
    int icon;
    int shown;  // the icon shown afterwards
};

// Runs the steps on a created icon; the icons the view was given, creation included.
std::vector<int> RunSteps(const std::vector<Step>& steps) {
    RecordingTrayView view;
    TrayIcon tray(view);
    // Creation shows 128, which is why the expected lists start with it.
    tray.Create(u"tip");
    for (const Step& step : steps) {
        tray.Set(step.mode, step.icon);
        EXPECT_EQ(tray.Shown(), step.shown) << step.mode << " " << step.icon;
    }
    return view.icons;
}

TEST(TrayIconTest, FollowsArrivalIndicatorAndRemoval) {
    EXPECT_EQ(RunSteps({
                  {0, 141, 141},  // keyboard arrives
                  {1, 0, 142},    // indicator on
                  {0, 0, 141},    // indicator off: the remembered icon again
                  {0, 128, 128},  // keyboard removed
              }),
              (std::vector<int>{128, 141, 142, 141, 128}));
}

// Six calls give two changes: a call whose result equals the number already shown, such as the
// first 128, does not reach the view.
TEST(TrayIconTest, ChangesOnlyWhenTheNumberDiffers) {
    EXPECT_EQ(RunSteps({
                  {0, 128, 128},
                  {0, 0, 128},
                  {0, 141, 141},
                  {0, 141, 141},
                  {1, 0, 142},
                  {1, 0, 142},
              }),
              (std::vector<int>{128, 141, 142}));
}

TEST(TrayIconTest, IndicatorIsNotRemembered) {
    EXPECT_EQ(RunSteps({
                  {1, 0, 142}, {0, 0, 128},  // nothing remembered but the application icon
              }),
              (std::vector<int>{128, 142, 128}));
}

TEST(TrayIconTest, UnknownModeDoesNothing) {
    EXPECT_EQ(RunSteps({{2, 141, 128}, {-1, 0, 128}}), (std::vector<int>{128}));
}

TEST(TrayIconTest, BeforeCreationOnlyTheNumberIsRemembered) {
    RecordingTrayView view;
    TrayIcon tray(view);
    tray.Set(0, 141);
    // Leaves no trace before creation: the icon starts at 128, and the later Set(0, 0) brings back
    // 141, not 142.
    tray.Set(1, 0);
    EXPECT_TRUE(view.icons.empty());
    tray.Create(u"tip");
    EXPECT_EQ(tray.Shown(), 128);
    tray.Set(0, 0);
    EXPECT_EQ(view.icons, (std::vector<int>{128, 141}));
}

TEST(TrayIconTest, RemovalForgetsTheIcon) {
    RecordingTrayView view;
    TrayIcon tray(view);
    tray.Create(u"tip");
    tray.Remove();
    EXPECT_FALSE(view.exists);
    EXPECT_EQ(tray.Shown(), 0);
    // Without an icon Set shows nothing, so the list still holds just the creation icon.
    tray.Set(0, 141);
    EXPECT_EQ(view.icons, (std::vector<int>{128}));
}

}  // namespace
}  // namespace tessarin
