#pragma once

#include <QColor>
#include <QSlider>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/lighting_panel/lighting_panel.h"
#include "mainwindow/main_window/main_window_fixture.h"
#include "mainwindow/messages/sim_keyboard.h"

namespace tessarin::testing {

// A virtual keyboard offering the modes of `Modes()`, the window over the fixture skin, and the
// lighting panel on it, set up and showing the keyboard's lighting of profile 0. Key buttons
// route their clicks to the panel while its view is on, as the program does. The skin holds
// the brush pictures and the slider pictures, these at the real skin's 230 x 24, where the
// track runs from x = 10 to x = 220.
class LightingPanelTest : public MainWindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    virtual std::vector<std::string> Modes() const { return {"--modes", "1,5,254"}; }

    // Chooses the list's row as the user does.
    void Choose(QComboBox& list, int row);
    // A left click on a control of the panel or a button of the window.
    void Click(int controlId);
    void TurnViewOn();

    std::vector<std::uint8_t> Settings() { return keyboard_->sim().Dump("settings"); }
    std::vector<std::uint8_t> Colours() { return keyboard_->sim().Dump("colours"); }
    long long Count(const std::string& key) { return keyboard_->sim().Stat(key); }
    bool Hidden(int controlId);
    QColor FrameOf(int buttonId);
    // The colour of the skin picture of that name (each brush picture has one of its own), and
    // of the picture a control of the panel shows.
    static QColor PictureColour(const std::string& name);
    QColor ShownPicture(int controlId);
    QSlider& Slider(int controlId);

    std::unique_ptr<SimKeyboard> keyboard_;
    std::unique_ptr<LightingPanel> panel_;
    int keyLooksCleared_ = 0;
    int summariesRefreshed_ = 0;
};

}  // namespace tessarin::testing
