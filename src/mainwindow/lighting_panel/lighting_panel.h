#pragma once

#include <functional>
#include <memory>

#include "device/lighting/lighting_mirror.h"
#include "mainwindow/key_picture/lighting_click_port.h"
#include "mainwindow/lighting_panel/lighting_pictures.h"

class QLabel;

namespace tessarin {

class CTessarinDlg;
class CPngButton;
class PictureButton;
class PictureSlider;

// The lighting panel of the main window: shows the lighting profile's lighting from the
// keyboard and writes every change at once, each write in a session of its own. Works over
// the window's controls; all on the user-interface thread.
class LightingPanel : public LightingClickPort {
  public:
    struct KeyLooks {
        std::function<void()> clear;             // frames and checked states off (ClearKeyLooks)
        std::function<void()> refreshSummaries;  // the assigned looks back (RefreshKeySummaries)
    };

    LightingPanel(CTessarinDlg& window, KeyLooks keyLooks);
    ~LightingPanel() override;
    LightingPanel(const LightingPanel&) = delete;
    LightingPanel& operator=(const LightingPanel&) = delete;

    // Once the window is initialised: the pictures, the sliders, the handlers of the controls
    // and the stored lighting view; everything but the view switch is hidden until the first
    // ShowLighting.
    void Setup();

    void SetLightingProfile(int profile);
    int LightingProfile() const { return mirror_.profile; }
    const LightingMirror& Mirror() const { return mirror_; }

    int ReadLighting();
    int ReadLightingSettings();
    void ShowLighting();
    // The key buttons' selection flags of the lighting profile and pattern from the pattern.
    void SetSelectionFlags();
    void PaintSelection();
    // The selection frames of all key buttons off.
    void TurnOffFrames();
    void ResetLighting();
    void ToggleLightingView();
    // Checks report-rate button `index` and unchecks the others.
    void ShowReportRate(int index);
    // The report-rate index of the lighting profile, stored and written.
    void SetReportRate(int index);

    // The handlers of the controls.
    void SelectLightingMode();
    void OnLightingSlider(int controlId, int position);
    void SetLightingDirection(int controlId);
    void SelectPattern();
    void SetSelectionBrush(int controlId);
    void FillPattern();
    void ClearPattern();
    void ToggleMultimediaKeys();

    // LightingClickPort
    bool LightingViewOn() const override { return mirror_.viewOn; }
    void LightingClick(int controlId) override;

  private:
    QLabel* Picture(int controlId);
    // A picture of the panel that acts as a button.
    PictureButton& PressablePicture(int controlId);
    void ShowPicture(int controlId, const std::string& name);
    void ShowDirectionPictures();
    void ShowBrushPictures();
    void ShowSwitchPictures();
    void ShowSliders();
    void ApplyVisibility();
    void PlaceDirectionControls(int code);
    void MarkAllKeys(bool selected);
    void ForEachKeyButton(const std::function<void(CPngButton&, int led)>& paint);
    void Call(const std::function<void()>& look);
    // Runs one of the panel's writes. When the keyboard does not take it, the panel shows the
    // lighting as it was before and the failure is told; false then.
    bool Written(const std::function<int()>& write);
    // Stores the byte in the mirror and writes it (SetLightingByte) through Written.
    bool WriteByte(LightingByte byte, std::uint8_t value);

    CTessarinDlg& window_;
    KeyLooks keyLooks_;
    LightingMirror mirror_;
    ModeTable modes_;
    LightingPictures pictures_;
    PictureSlider* brightnessPicture_ = nullptr;
    PictureSlider* speedPicture_ = nullptr;
};

}  // namespace tessarin
