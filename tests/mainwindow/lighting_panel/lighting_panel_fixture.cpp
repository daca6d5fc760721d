/*
 * Builds what a lighting panel test needs: a simulated keyboard, the main window with generated
 * pictures, and the panel between them. SetUp keeps that order because the panel reads its
 * lighting from the keyboard and shows it on the window, and TearDown goes in reverse. The helpers
 * act through clicks and list choices and read results back as hidden states and pixel colours.
 */
#include "mainwindow/lighting_panel/lighting_panel_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <array>
#include <filesystem>

#include "mainwindow/main_window/tessarin_dlg.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {

namespace {

void SavePicture(const std::filesystem::path& path, QSize size, const QColor& colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // The format is named because the files end in .bmp, and Qt would otherwise choose it from the
    // suffix.
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG")) << path;
}

constexpr std::array<const char*, 4> kBrushPictures = {"user1up.bmp", "user1down.bmp",
                                                       "user2up.bmp", "user2down.bmp"};
constexpr int kShownSliderPictures = 12;  // 0.bmp to 11.bmp

}  // namespace

void LightingPanelTest::SetUp() {
    keyboard_ = std::make_unique<SimKeyboard>(Modes());
    ASSERT_TRUE(keyboard_->ready());
    CTessarinDlg& dialog = MakeInitialisedWindow();
    const std::filesystem::path skins = ProgramFolder() / "Skins";
    for (const char* name : kBrushPictures) {
        SavePicture(skins / name, QSize(20, 20), PictureColour(name));
    }
    for (int number = 0; number < kShownSliderPictures; ++number) {
        // Red rises by 20 per picture, from 0 for 0.bmp to 220 for 11.bmp, so each has its own
        // colour within the limit of 255.
        SavePicture(skins / (std::to_string(number) + ".bmp"), QSize(230, 24),
                    QColor(number * 20, 90, 90));
    }
    panel_ = std::make_unique<LightingPanel>(
        dialog, LightingPanel::KeyLooks{.clear = [this] { ++keyLooksCleared_; },
                                        .refreshSummaries = [this] { ++summariesRefreshed_; }});
    CTessarinDlg::Actions actions;
    actions.keyButton = [this](int controlId) {
        // With the view off a click is dropped, since no key dialog is wired up here.
        if (panel_->LightingViewOn()) {
            panel_->LightingClick(controlId);
        }
    };
    dialog.SetActions(std::move(actions));
    panel_->Setup();
    ASSERT_EQ(panel_->ReadLighting(), 0);
    panel_->ShowLighting();
}

void LightingPanelTest::TearDown() {
    panel_.reset();
    window_.reset();
    keyboard_.reset();
}

void LightingPanelTest::Choose(QComboBox& list, int row) {
    list.setCurrentIndex(row);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand.
    Q_EMIT list.activated(row);
}

void LightingPanelTest::Click(int controlId) {
    QWidget* control = window().LightingControl(controlId);
    // Panel controls are looked up first; an id that is not among them is taken as a window
    // button.
    if (control == nullptr) {
        control = window().Button(controlId);
    }
    ASSERT_NE(control, nullptr) << controlId;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void LightingPanelTest::TurnViewOn() {
    // Clicking only while the view is off lets a test call this repeatedly.
    if (!panel_->LightingViewOn()) {
        Click(1167);
    }
    ASSERT_TRUE(panel_->LightingViewOn());
}

bool LightingPanelTest::Hidden(int controlId) {
    return window().LightingControl(controlId)->isHidden();
}

QColor LightingPanelTest::FrameOf(int buttonId) {
    CPngButton* button = window().Button(buttonId);
    if (button == nullptr || !button->HasFrame()) {
        // An invalid colour means no frame, which keeps it distinct from a black one.
        return {};
    }
    return PixelOf(*button, {0, 0});
}

QColor LightingPanelTest::PictureColour(const std::string& name) {
    const auto found = std::find(kBrushPictures.begin(), kBrushPictures.end(), name);
    const int index = static_cast<int>(found - kBrushPictures.begin());
    // Green comes from the position in the list: 0 for user1up.bmp up to 3 * 40 = 120 for
    // user2down.bmp. An unknown name gets index 4 and so 160, which matches none of them.
    return QColor(200, 40 * index, 10);
}

QColor LightingPanelTest::ShownPicture(int controlId) {
    const QPixmap shown = static_cast<QLabel*>(window().LightingControl(controlId))->pixmap();
    // The generated pictures are of one colour, so a single pixel identifies them.
    return shown.isNull() ? QColor() : shown.toImage().pixelColor(0, 0);
}

QSlider& LightingPanelTest::Slider(int controlId) {
    // The cast is unchecked, so the id must be that of a slider.
    return *static_cast<QSlider*>(window().LightingControl(controlId));
}

}  // namespace tessarin::testing
