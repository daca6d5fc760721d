#include "mainwindow/lighting_panel/lighting_panel_fixture.h"

#include <QComboBox>
#include <QTest>

#include "mainwindow/main_window/tessarin_dlg.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {

void LightingPanelTest::SetUp() {
    keyboard_ = std::make_unique<SimKeyboard>(Modes());
    ASSERT_TRUE(keyboard_->ready());
    CTessarinDlg& dialog = MakeInitialisedWindow();
    panel_ = std::make_unique<LightingPanel>(
        dialog, LightingPanel::KeyLooks{.clear = [this] { ++keyLooksCleared_; },
                                        .refreshSummaries = [this] { ++summariesRefreshed_; }});
    CTessarinDlg::Actions actions;
    actions.keyButton = [this](int controlId) {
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
    Q_EMIT list.activated(row);
}

void LightingPanelTest::Click(int controlId) {
    QWidget* control = window().LightingControl(controlId);
    if (control == nullptr) {
        control = window().Button(controlId);
    }
    ASSERT_NE(control, nullptr) << controlId;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void LightingPanelTest::TurnViewOn() {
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
        return {};
    }
    return PixelOf(*button, {0, 0});
}

}  // namespace tessarin::testing
