/*
 * Drives the lighting controls of the main window from one mirror of the keyboard's lighting
 * values. User actions arrive through the connections made in Setup or as clicks on the keyboard
 * picture; they change the mirror, and the controls are then redrawn from it. A change made
 * through Written that fails puts the old mirror back, so the screen returns to the former values.
 * Setup has to run first, and the two read methods leave the screen alone until ShowLighting is
 * called.
 */
#include "mainwindow/lighting_panel/lighting_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <string>

#include "device/lighting/lighting_device.h"
#include "device/transport/transfer_result.h"
#include "mainwindow/lighting_panel/lighting_panel_ids.h"
#include "mainwindow/lighting_panel/picture_slider.h"
#include "mainwindow/main_window/lighting_layout.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/picture_button.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "model/keys/g_key_table.h"
#include "model/keys/key_button_table.h"
#include "platform/window/window_job.h"
#include "presentation/language/language.h"
#include "presentation/skin/placement.h"
#include "presentation/skin/png_button.h"
#include "shell/settings/settings_file.h"

namespace tessarin {
namespace {

constexpr int kFrameWidth = 2;
const QColor kSelectedFrame(0xFF, 0xFF, 0xFF);
const QColor kUnselectedFrame(0, 0, 0);
constexpr std::string_view kLightingFailed = "MAIN_PROMPT_LIGHTING_FAILED";
constexpr std::string_view kLightingCut = "MAIN_TRAY_LIGHTING_CUT";

struct DirectionNames {
    std::string firstDown, firstUp, secondDown, secondUp;
};

// Gives the two direction buttons their pictures for a mode: the down picture marks the chosen
// direction, the up picture the other one.
DirectionNames DirectionPictureNames(int code) {
    if (code == kRadiateLightingMode) {
        return {"kuosandown.bmp", "kuosan.bmp", "julongdown.bmp", "julong.bmp"};
    }
    if (code == kVerticalLightingMode) {
        return {"updown.bmp", "upup.bmp", "downdown.bmp", "downup.bmp"};
    }
    return {"leftdown.bmp", "leftup.bmp", "rightdown.bmp", "rightup.bmp"};
}

struct DirectionKeys {
    std::string_view label, first, second;
};

// Modes 1 to 3 share one set of skin entries and mode 12 has its own; any other code, 0 included,
// takes the entries without a number.
DirectionKeys DirectionSkinKeys(int code) {
    if (code >= 1 && code <= 3) {
        return {"CONTROL_BLFXStatic2", "CONTROL_BLFXLStaPic2", "CONTROL_BLFXRStaPic2"};
    }
    if (code == 12) {
        return {"CONTROL_BLFXStatic3", "CONTROL_BLFXLStaPic3", "CONTROL_BLFXRStaPic3"};
    }
    return {"CONTROL_BLFXStatic", "CONTROL_BLFXLStaPic", "CONTROL_BLFXRStaPic"};
}

template <std::size_t N>
bool OneOf(const std::array<int, N>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The panel's controls that belong to lighting functions this system does not offer.
bool IsOffered(int id) {
    return OneOf(kBrightnessControls, id) || OneOf(kSpeedControls, id) ||
           OneOf(kDirectionControls, id) || OneOf(kPatternTools, id) || OneOf(kAlwaysShown, id) ||
           id == kLightingModeListId || id == kBusyIndicatorId;
}

}  // namespace

LightingPanel::LightingPanel(CTessarinDlg& window, KeyLooks keyLooks)
    : window_(window), keyLooks_(std::move(keyLooks)) {}

LightingPanel::~LightingPanel() = default;

// Call it once, after the window has made its lighting controls: the casts below trust that each
// id names a control of the expected kind.
void LightingPanel::Setup() {
    // Comes first because the slider pictures below are taken from this set.
    pictures_.LoadOnce(window_.SkinFolder());
    auto* brightness = static_cast<QSlider*>(window_.LightingControl(kBrightnessSliderId));
    auto* speed = static_cast<QSlider*>(window_.LightingControl(kSpeedSliderId));
    brightnessPicture_ = new PictureSlider(*brightness);
    speedPicture_ = new PictureSlider(*speed);
    brightnessPicture_->SetPicture(pictures_.BrightnessPicture(0));
    speedPicture_->SetPicture(pictures_.SpeedPicture(0));
    // The slider is the context, so the connection ends with it. The lambda holds the panel
    // itself, which must be alive as long as the slider can change.
    QObject::connect(brightness, &QSlider::valueChanged, brightness,
                     [this](int position) { OnLightingSlider(kBrightnessSliderId, position); });
    QObject::connect(speed, &QSlider::valueChanged, speed,
                     [this](int position) { OnLightingSlider(kSpeedSliderId, position); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // or restoring the list does not select a mode.
    QObject::connect(window_.LightingModeList(), &QComboBox::activated, window_.LightingModeList(),
                     [this] { SelectLightingMode(); });
    QObject::connect(window_.PatternList(), &QComboBox::activated, window_.PatternList(),
                     [this] { SelectPattern(); });
    const auto clickable = [this](int id, std::function<void()> clicked) {
        PressablePicture(id).SetAction(std::move(clicked));
    };
    for (int id : {kDirectionFirstId, kDirectionSecondId}) {
        clickable(id, [this, id] { SetLightingDirection(id); });
    }
    for (int id : {kBrushSetId, kBrushClearId}) {
        clickable(id, [this, id] { SetSelectionBrush(id); });
    }
    clickable(kFillPatternId, [this] { FillPattern(); });
    clickable(kClearPatternId, [this] { ClearPattern(); });
    clickable(kLightingViewId, [this] { ToggleLightingView(); });
    clickable(kMediaKeysId, [this] { ToggleMultimediaKeys(); });
    for (const LightingLayoutRow& row : kLightingControls) {
        if (!IsOffered(row.id)) {
            // These stay hidden for good, because ApplyVisibility touches just the groups that are
            // offered.
            window_.LightingControl(row.id)->hide();
        }
    }
    // Whether the view is on is a setting of the program, kept in the settings file and not in the
    // keyboard.
    mirror_.viewOn = ReadSettingsSwitch(kKeyColorSection, kLightingViewKey);
    ShowSwitchPictures();
    ApplyVisibility();
}

// A number out of range is ignored and the former profile stays.
void LightingPanel::SetLightingProfile(int profile) {
    if (profile >= 0 && profile < kLightingProfiles) {
        mirror_.profile = profile;
    }
}

int LightingPanel::ReadLighting() {
    // The rows belong to the modes offered before the read; ShowLighting fills them again from the
    // new mirror.
    modes_.Clear();
    // The qualified name is needed: inside the class the plain name finds this method, which takes
    // no arguments.
    return tessarin::ReadLighting(mirror_);
}

int LightingPanel::ReadLightingSettings() {
    modes_.Clear();
    return tessarin::ReadLightingSettings(mirror_);
}

// Brings the controls in line with the mirror without writing to the keyboard. Written also calls
// it to undo what the user sees after a failed write.
void LightingPanel::ShowLighting() {
    const LightingValues& v = mirror_.values;
    QComboBox* modeList = window_.LightingModeList();
    {
        // Clearing and filling change the current row, and nobody should be told of these passing
        // states.
        const QSignalBlocker quiet(modeList);
        modeList->clear();
        modes_.Fill(mirror_.offeredModes);
        // Items are added in the order of the codes, so that a row of the list and an entry of
        // modes_ stay the same number.
        for (const std::uint8_t code : modes_.Codes()) {
            modeList->addItem(
                QString::fromStdU16String(GetModeText(std::to_string(code), GetLanguageIndex())));
        }
    }
    ShowReportRate(v.reportRate);
    ShowSliders();
    ShowSwitchPictures();
    ShowBrushPictures();
    ShowDirectionPictures();
    {
        const QSignalBlocker quiet(modeList);
        modeList->setCurrentIndex(modes_.RowFromCode(v.mode));
    }
    {
        QComboBox* patternList = window_.PatternList();
        const QSignalBlocker quiet(patternList);
        // A pattern number beyond the list shows no selection instead of a wrong one.
        patternList->setCurrentIndex(v.pattern < patternList->count() ? v.pattern : -1);
    }
    // The frames describe the per-key pattern, so they are drawn just when that mode is current
    // and the view is on.
    if (v.mode == kPerKeyLightingMode && mirror_.viewOn) {
        PaintSelection();
    }
    ApplyVisibility();
}

// Checks the one button whose position equals the index; an index that fits none leaves them all
// unchecked.
void LightingPanel::ShowReportRate(int index) {
    for (std::size_t i = 0; i < kReportRateIds.size(); ++i) {
        if (CPngButton* button = window_.Button(kReportRateIds[i])) {
            button->SetChecked(static_cast<int>(i) == index, true);
        }
    }
}

void LightingPanel::SetReportRate(int index) {
    if (index >= 0 && index <= kReportRateMax) {
        WriteByte(LightingByte::ReportRate, static_cast<std::uint8_t>(index));
    }
}

QLabel* LightingPanel::Picture(int controlId) {
    return static_cast<QLabel*>(window_.LightingControl(controlId));
}

// Valid just for the ids made as PictureButton, since the cast does not check.
PictureButton& LightingPanel::PressablePicture(int controlId) {
    return *static_cast<PictureButton*>(window_.LightingControl(controlId));
}

void LightingPanel::ShowPicture(int controlId, const std::string& name) {
    Picture(controlId)->setPixmap(pictures_.Get(name));
}

void LightingPanel::ShowDirectionPictures() {
    const DirectionNames names = DirectionPictureNames(mirror_.values.mode);
    // Any value other than forward counts as the second direction, so exactly one of the two
    // buttons looks pressed.
    const bool first = mirror_.values.direction == kDirectionForward;
    ShowPicture(kDirectionFirstId, first ? names.firstDown : names.firstUp);
    ShowPicture(kDirectionSecondId, first ? names.secondUp : names.secondDown);
    PressablePicture(kDirectionFirstId).SetAccessibleChecked(first);
    PressablePicture(kDirectionSecondId).SetAccessibleChecked(!first);
    window_.NameDirectionControls(mirror_.values.mode);
}

void LightingPanel::ShowBrushPictures() {
    // Brush 0 adds keys to the pattern; any other value is shown as the removing brush.
    const bool adding = mirror_.values.brush == 0;
    ShowPicture(kBrushSetId, adding ? "user1down.bmp" : "user1up.bmp");
    ShowPicture(kBrushClearId, adding ? "user2up.bmp" : "user2down.bmp");
    PressablePicture(kBrushSetId).SetAccessibleChecked(adding);
    PressablePicture(kBrushClearId).SetAccessibleChecked(!adding);
}

void LightingPanel::ShowSwitchPictures() {
    ShowPicture(kLightingViewId, mirror_.viewOn ? "dengdown.bmp" : "dengup.bmp");
    // The pressed picture means that the media keys are disabled, not that they work.
    ShowPicture(kMediaKeysId, mirror_.values.mediaKeysDisabled ? "dengdown.bmp" : "dengup.bmp");
    PressablePicture(kLightingViewId).SetAccessibleChecked(mirror_.viewOn);
    PressablePicture(kMediaKeysId).SetAccessibleChecked(mirror_.values.mediaKeysDisabled);
}

void LightingPanel::ShowSliders() {
    if (brightnessPicture_ == nullptr) {
        return;  // not set up yet
    }
    auto* brightness = static_cast<QSlider*>(window_.LightingControl(kBrightnessSliderId));
    auto* speed = static_cast<QSlider*>(window_.LightingControl(kSpeedSliderId));
    // The slider runs against the stored value: speed 0 puts it at kLightingLevelMax, speed 1 one
    // step below. OnLightingSlider applies the same subtraction on the way back.
    const int speedPosition = kLightingLevelMax - mirror_.values.speed;
    {
        // Without the blocker, setValue would reach OnLightingSlider as if the user had moved the
        // slider.
        const QSignalBlocker quiet(brightness);
        brightness->setValue(mirror_.values.brightness);
    }
    {
        const QSignalBlocker quiet(speed);
        speed->setValue(speedPosition);
    }
    // With the signals blocked the slider handler does not run, so the pictures have to be set
    // here.
    brightnessPicture_->SetPicture(pictures_.BrightnessPicture(mirror_.values.brightness));
    speedPicture_->SetPicture(pictures_.SpeedPicture(speedPosition));
}

// A group is visible when the view is on and the current mode has that function; the mode list
// depends on the view alone. Call it after a change of either one.
void LightingPanel::ApplyVisibility() {
    const bool view = mirror_.viewOn;
    const int code = mirror_.values.mode;
    const auto show = [this](const auto& ids, bool shown) {
        for (int id : ids) {
            window_.LightingControl(id)->setVisible(shown);
        }
    };
    window_.LightingModeList()->setVisible(view);
    show(kBrightnessControls, view && ModeHasBrightness(code));
    show(kSpeedControls, view && ModeHasSpeed(code));
    show(kDirectionControls, view && ModeHasDirection(code));
    show(kPatternTools, view && ModeHasPatterns(code));
}

void LightingPanel::PlaceDirectionControls(int code) {
    const DirectionKeys keys = DirectionSkinKeys(code);
    PlaceControl(*window_.LightingControl(kDirectionLabelId), window_.SkinFile(), "BUTTONINFO",
                 keys.label);
    PlaceControl(*window_.LightingControl(kDirectionFirstId), window_.SkinFile(), "BUTTONINFO",
                 keys.first);
    PlaceControl(*window_.LightingControl(kDirectionSecondId), window_.SkinFile(), "BUTTONINFO",
                 keys.second);
}

// The controls move to the new mode's places first, then the mode is written. When the write
// fails, Written has already restored the mirror, so its mode is the old one and the places are
// put back from it.
void LightingPanel::SelectLightingMode() {
    const int code = modes_.CodeFromRow(window_.LightingModeList()->currentIndex());
    // No row is selected, or the row has no code.
    if (code < 0) {
        return;
    }
    PlaceDirectionControls(code);
    if (IsKnownLightingMode(code)) {
        if (!WriteByte(LightingByte::Mode, static_cast<std::uint8_t>(code))) {
            PlaceDirectionControls(mirror_.values.mode);
            return;
        }
    } else {
        // Listed but not written: only the controls follow it.
        mirror_.values.mode = static_cast<std::uint8_t>(code);
    }
    ShowDirectionPictures();
    // The old looks are cleared before the selection is painted; the other way round the fresh
    // frames would be exposed to the clearing.
    Call(keyLooks_.clear);
    if (code == kPerKeyLightingMode) {
        PaintSelection();
    }
    ApplyVisibility();
}

void LightingPanel::OnLightingSlider(int controlId, int position) {
    // Ignores moves that arrive before Setup has made the pictures, and positions outside the
    // level range.
    if (brightnessPicture_ == nullptr || position < 0 || position > kLightingLevelMax) {
        return;
    }
    const auto value = static_cast<std::uint8_t>(position);
    if (controlId == kBrightnessSliderId) {
        // Writes only a real change. This also covers a slider that is merely brought back to the
        // value already held.
        if (value != mirror_.values.brightness) {
            WriteByte(LightingByte::Brightness, value);
        }
        // Taken from the mirror and not from the position, so after a failed write the picture
        // shows the old level again.
        brightnessPicture_->SetPicture(pictures_.BrightnessPicture(mirror_.values.brightness));
    } else if (controlId == kSpeedSliderId) {
        // Turns the position back into a speed: the slider at its top gives speed 0.
        const auto speed = static_cast<std::uint8_t>(kLightingLevelMax - value);
        if (speed != mirror_.values.speed) {
            WriteByte(LightingByte::Speed, speed);
        }
        speedPicture_->SetPicture(pictures_.SpeedPicture(kLightingLevelMax - mirror_.values.speed));
    }
}

void LightingPanel::SetLightingDirection(int controlId) {
    const std::uint8_t direction =
        controlId == kDirectionFirstId ? kDirectionForward : kDirectionBackward;
    WriteByte(LightingByte::Direction, direction);
    // Drawn from the mirror whatever the result, so a failed write leaves the old direction
    // marked.
    ShowDirectionPictures();
}

void LightingPanel::SelectPattern() {
    const int row = window_.PatternList()->currentIndex();
    if (row >= 0 && row < static_cast<int>(kPatternCount)) {
        const auto pattern = static_cast<std::uint8_t>(row);
        // With the view on the choice goes through WriteByte, with its restoring and its message
        // on failure. With the view off it goes straight to StoreLightingByte, without either.
        if (mirror_.viewOn) {
            WriteByte(LightingByte::Pattern, pattern);
        } else {
            StoreLightingByte(mirror_, LightingByte::Pattern, pattern);
        }
    }
    PaintSelection();
}

void LightingPanel::SetSelectionBrush(int controlId) {
    // The set button gives brush 0 and the clear button brush 1, the values that LightingClick
    // reads.
    const std::uint8_t brush = controlId == kBrushSetId ? 0 : 1;
    WriteByte(LightingByte::Brush, brush);
    ShowBrushPictures();
}

void LightingPanel::FillPattern() {
    // Keys and pictures change only after the write has succeeded; after a failure ShowLighting
    // has already drawn the old state.
    if (!Written([this] { return FillCurrentPattern(mirror_, true); })) {
        return;
    }
    MarkAllKeys(true);
    ShowPicture(kFillPatternId, "sjsdown.bmp");
    ShowPicture(kClearPatternId, "sjsup.bmp");
}

void LightingPanel::ClearPattern() {
    if (!Written([this] { return FillCurrentPattern(mirror_, false); })) {
        return;
    }
    MarkAllKeys(false);
    ShowPicture(kFillPatternId, "sjsup.bmp");
    ShowPicture(kClearPatternId, "sjsdown.bmp");
}

// Switches between the lighting view and the key summaries on the same buttons. The looks of the
// view being left are cleared before those of the new one are drawn.
void LightingPanel::ToggleLightingView() {
    mirror_.viewOn = !mirror_.viewOn;
    WriteSettingsNumber(kKeyColorSection, kLightingViewKey, mirror_.viewOn ? 1 : 0);
    ShowSwitchPictures();
    Call(keyLooks_.clear);
    if (mirror_.viewOn) {
        if (mirror_.values.mode == kPerKeyLightingMode) {
            PaintSelection();
        }
    } else {
        Call(keyLooks_.refreshSummaries);
    }
    ApplyVisibility();
}

void LightingPanel::ToggleMultimediaKeys() {
    // The value stored is "disabled", so turning the media keys back on writes 0.
    const bool disabled = !mirror_.values.mediaKeysDisabled;
    WriteByte(LightingByte::MediaKeysDisabled, disabled ? 1 : 0);
    ShowSwitchPictures();
}

// Takes the panel back to its defaults: the mode first, then the stored records, then each group
// of controls from the mirror.
void LightingPanel::ResetLighting() {
    QComboBox* modeList = window_.LightingModeList();
    const int row = modes_.RowFromCode(kDefaultLightingMode);
    if (row >= 0) {
        const QSignalBlocker quiet(modeList);
        modeList->setCurrentIndex(row);
    }
    if (row >= 0) {
        // When the default mode is listed, it goes the same way as a choice by the user, so
        // placement, looks and visibility follow. Otherwise there is no row to select and just the
        // byte is set.
        SelectLightingMode();
    } else {
        SetLightingByte(mirror_, LightingByte::Mode, kDefaultLightingMode);
    }
    ResetLightingRecords(mirror_);
    ShowSliders();
    ShowDirectionPictures();
    ShowReportRate(0);
    ShowSwitchPictures();
    ShowBrushPictures();
    // Pattern, selection flags and frames matter only to a keyboard that offers the per-key mode.
    if (OffersPerKeyMode(mirror_.offeredModes)) {
        QComboBox* patternList = window_.PatternList();
        const QSignalBlocker quiet(patternList);
        patternList->setCurrentIndex(0);
        SetSelectionFlags();
        PaintSelection();
    }
    Call(keyLooks_.clear);
}

// Calls paint for the G keys, the ordinary keys and Fn, skipping those without a button. The G
// keys are passed with LED 0, so they share whatever the pattern says of that LED.
void LightingPanel::ForEachKeyButton(const std::function<void(CPngButton&, int led)>& paint) {
    for (int id : GKeyControlIds()) {
        if (CPngButton* button = window_.Button(id)) {
            paint(*button, 0);
        }
    }
    for (const KeyButton& key : KeyButtonTable()) {
        if (CPngButton* button = window_.Button(key.controlId)) {
            paint(*button, key.ledIndex);
        }
    }
    if (CPngButton* fn = window_.Button(kFnId)) {
        paint(*fn, kFnLedIndex);
    }
}

// Frames only: the selection flags on the buttons are left as they are, and SetSelectionFlags
// brings those in line.
void LightingPanel::PaintSelection() {
    ForEachKeyButton([this](CPngButton& button, int led) {
        button.SetFrame(mirror_.LedSelected(led) ? kSelectedFrame : kUnselectedFrame, kFrameWidth,
                        true);
    });
}

void LightingPanel::TurnOffFrames() {
    ForEachKeyButton([](CPngButton& button, int) { button.SetFrame(kUnselectedFrame, 0, false); });
}

void LightingPanel::SetSelectionFlags() {
    ForEachKeyButton([this](CPngButton& button, int led) {
        button.SetSelectionFlag(mirror_.profile, mirror_.values.pattern, mirror_.LedSelected(led));
    });
}

// Gives the buttons one common state without asking the mirror, so it belongs after a successful
// fill or clear of the whole pattern.
void LightingPanel::MarkAllKeys(bool selected) {
    ForEachKeyButton([this, selected](CPngButton& button, int) {
        button.SetFrame(selected ? kSelectedFrame : kUnselectedFrame, kFrameWidth, true);
        button.SetSelectionFlag(mirror_.profile, mirror_.values.pattern, selected);
    });
}

void LightingPanel::LightingClick(int controlId) {
    const int perKeyRow = modes_.RowFromCode(kPerKeyLightingMode);
    // Goes by the row shown in the list: clicks edit the pattern only while the per-key mode is
    // listed and selected there.
    if (perKeyRow < 0 || window_.LightingModeList()->currentIndex() != perKeyRow) {
        return;
    }
    const int led = controlId == kFnId ? kFnLedIndex : LedIndexFromControl(controlId);
    CPngButton* button = window_.Button(controlId);
    const std::uint8_t brush = mirror_.values.brush;
    // Brush values other than 0 and 1 change nothing, though ShowBrushPictures displays them as
    // removing.
    if (button == nullptr || brush > 1) {
        return;
    }
    const bool set = brush == 0;
    // An LED beyond the pattern has nothing to write.
    const bool inPattern = led >= 0 && static_cast<std::size_t>(led) < kPatternSize * 8;
    if (inPattern && !Written([&] { return ToggleKeyInPattern(mirror_, led, set); })) {
        return;
    }
    button->SetFrame(set ? kSelectedFrame : kUnselectedFrame, kFrameWidth, true);
    button->SetSelectionFlag(mirror_.profile, mirror_.values.pattern, set);
}

// Runs one change as a whole: it either succeeds or leaves mirror and controls as before. The
// function passed in may alter the mirror freely, but must return kResultSuccess exactly when the
// change holds.
bool LightingPanel::Written(const std::function<int()>& write) {
    const WindowJob job;
    // A full copy taken before the write, since the write works on the mirror itself.
    const LightingMirror before = mirror_;
    if (write() == kResultSuccess) {
        return true;
    }
    mirror_ = before;
    // Must follow the restoring, as it draws from the mirror; the user is told after the controls
    // show the old values again.
    ShowLighting();
    job.TellFailure(kLightingFailed, kLightingCut);
    return false;
}

bool LightingPanel::WriteByte(LightingByte byte, std::uint8_t value) {
    return Written([this, byte, value] { return SetLightingByte(mirror_, byte, value); });
}

// The looks are optional, and calling an empty std::function would throw.
void LightingPanel::Call(const std::function<void()>& look) {
    if (look) {
        look();
    }
}

}  // namespace tessarin
