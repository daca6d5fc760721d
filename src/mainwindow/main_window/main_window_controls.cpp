/*
 * Creates, places and serves the main window's buttons and its lighting panel, driven by the
 * tables kMainControls and kLightingControls. Creation comes first and files each widget in parts_
 * under its control id; the placing, slider and text steps then find the widgets there, so they
 * cannot run before it. Placing reads positions from the skin file and gives the buttons their
 * pictures, caption styles and tooltips. A click carries its table row to OnMainControl, which
 * either acts on the window itself or calls one of the actions supplied in actions_.
 */
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QSlider>

#include "mainwindow/main_window/lighting_layout.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/main_window_parts.h"
#include "mainwindow/main_window/picture_button.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/placement.h"
#include "presentation/skin/png_button.h"
#include "presentation/skin/text_format.h"

namespace tessarin {
namespace {

constexpr int kStyleAPointSize = 10;
constexpr int kVersionPointSize = 8;
// In tenths of a degree: 268 turns the profile name by 26.8 degrees.
constexpr int kProfileNameEscapement = 268;
const ButtonTextColours kStyleAColours{.normal = QColor(255, 255, 255),
                                       .over = QColor(255, 130, 0),
                                       .pressed = QColor(255, 155, 4),
                                       .disabled = QColor(127, 127, 127),
                                       .checked = QColor(255, 0, 0)};
// With the minimum of 0 this gives six positions, 0 to 5.
constexpr int kLightingSliderMaximum = 5;

// The colours are the same for every kind; font, size, alignment and rotation are what differ.
// Only ProfileName is turned.
void ApplyCaptionStyle(CPngButton& button, CaptionKind kind) {
    const QString styleA = QStringLiteral("Arial Unicode MS");
    switch (kind) {
        case CaptionKind::None:
            button.SetTextStyle(false, kStyleAPointSize, styleA, kStyleAColours,
                                kTextDefaultFormat);
            break;
        case CaptionKind::Centred:
            button.SetTextStyle(true, kStyleAPointSize, styleA, kStyleAColours, kTextDefaultFormat);
            break;
        case CaptionKind::CentredBottom:
            button.SetTextStyle(true, kStyleAPointSize, styleA, kStyleAColours,
                                kTextCentre | kTextBottom | kTextSingleLine);
            break;
        case CaptionKind::ProfileName:
            button.SetTextStyle(true, kStyleAPointSize, styleA, kStyleAColours,
                                kTextLeft | kTextBottom | kTextSingleLine);
            button.SetRotation(kProfileNameEscapement, true);
            break;
        case CaptionKind::Version:
            button.SetTextStyle(true, kVersionPointSize, QStringLiteral("Verdana Unicode MS"),
                                kStyleAColours, kTextLeft | kTextVCentre | kTextSingleLine);
            break;
    }
}

// The order of the five looks is fixed: normal, over, pressed, disabled, checked. For
// looks::kCheckable the last entry is Disable, so a checked button shows its part of the picture
// main_disable.jpg, while a disabled one keeps the normal picture.
ButtonStateSurfaces SurfacesFor(const std::array<MainPicture, 5>& looks) {
    return {.normal = MainSurface(looks[0]),
            .over = MainSurface(looks[1]),
            .pressed = MainSurface(looks[2]),
            .disabled = MainSurface(looks[3]),
            .checked = MainSurface(looks[4])};
}

// Each kind needs a case here, because CreateLightingControls uses the result at once. The parent
// owns the widget and deletes it.
QWidget* MakeLightingWidget(LightingWidget kind, QWidget* parent) {
    switch (kind) {
        case LightingWidget::Label:
            return new ColorStatic(parent);
        case LightingWidget::Picture:
            return new QLabel(parent);
        case LightingWidget::PictureButton:
            return new PictureButton(parent);
        case LightingWidget::ModeList:
        case LightingWidget::PatternList:
            return new QComboBox(parent);
        case LightingWidget::Slider:
            return new QSlider(Qt::Horizontal, parent);
        case LightingWidget::Button:
            return new CPngButton(parent);
    }
    return nullptr;
}

}  // namespace

// The order matters beyond the lookups: by default Qt's Tab order and the stacking of overlapping
// siblings follow the order in which the widgets are created.
void CTessarinDlg::CreateControls() {
    CreateMainControls();
    CreateKeyButtons();
    CreateLightingControls();
    parts_->systemMenu = new QMenu(this);
}

CPngButton* CTessarinDlg::AddButton(int controlId) {
    auto* button = new CPngButton(this);
    button->setObjectName(QString::number(controlId));
    // The map only refers to the button, which the dialog owns as its parent. Adding the same id
    // again would replace the entry and leave the earlier button alive but unreachable through the
    // map.
    parts_->buttons[controlId] = button;
    return button;
}

void CTessarinDlg::CreateMainControls() {
    for (const MainControl& control : kMainControls) {
        CPngButton* button = AddButton(control.id);
        if (control.createdDisabled) {
            button->setEnabled(false);
        }
        if (control.click != ClickKind::None) {
            // The lambda keeps a reference to the table row, which is sound because kMainControls
            // lasts for the whole run. With the dialog as context object, the connection ends when
            // the dialog is destroyed.
            QObject::connect(button, &CPngButton::clicked, this,
                             [this, &control] { OnMainControl(control); });
        }
    }
}

void CTessarinDlg::PlaceMainControls() {
    for (const MainControl& control : kMainControls) {
        CPngButton& button = *Button(control.id);
        PlaceImageButton(button, SkinFile(), "BUTTONINFO", control.skinKey,
                         SurfacesFor(control.looks));
        ApplyCaptionStyle(button, control.caption);
        if (control.tooltip == TooltipKind::Link) {
            // For a link row the parameter is the link index, so parts_->links must be filled
            // before the controls are placed. The address also becomes the accessible description,
            // which gives assistive technology the text the tooltip shows.
            const QString& address = parts_->links[static_cast<std::size_t>(control.parameter)];
            button.SetTooltip(address, true);
            button.setAccessibleDescription(address);
        } else if (control.tooltip != TooltipKind::None) {
            button.SetTooltip(QString::fromStdU16String(LangText(control.tooltipKey)), true);
        }
    }
    CPngButton& version = *Button(kVersionId);
    version.setText(QString());
    version.setEnabled(false);
}

void CTessarinDlg::OnMainControl(const MainControl& control) {
    // Calling an empty std::function throws, so an action that was not supplied makes the click do
    // nothing.
    const auto call = [](const std::function<void()>& action) {
        if (action) {
            action();
        }
    };
    switch (control.click) {
        case ClickKind::None:
            break;
        case ClickKind::OpenLink:
            OpenLink(control.parameter);
            break;
        case ClickKind::OpenProfileManager:
            call(actions_.openProfileManager);
            break;
        case ClickKind::OpenMacroKey:
            // The fixed id of the macro key is passed, not control.id, which is the id of the
            // macro button that was clicked.
            OnGButtonClicked(kMacroKeyControlId);
            break;
        case ClickKind::Ok:
            // Ok applies first and then hides; without an apply action it still hides. Cancel
            // shares only the second step, so it hides the window without applying.
            call(actions_.apply);
            HideToTray();
            break;
        case ClickKind::Cancel:
            HideToTray();
            break;
        case ClickKind::Apply:
            call(actions_.apply);
            break;
        case ClickKind::Help:
            OpenHelpPage();
            break;
        case ClickKind::Minimise:
            showMinimized();
            break;
        case ClickKind::Close:
            call(actions_.exitSystem);
            break;
        case ClickKind::Menu:
            call(actions_.openButtonMenu);
            break;
        case ClickKind::SelectProfile:
            // This action takes an argument, here the profile 0 to 2, so it cannot go through call
            // and has its own check for being empty. The report rate below is handled the same way
            // with its index 0 to 3.
            if (actions_.selectProfile) {
                actions_.selectProfile(control.parameter);
            }
            break;
        case ClickKind::RestoreDefaults:
            call(actions_.restoreDefaults);
            break;
        case ClickKind::ReportRate:
            if (actions_.setReportRate) {
                actions_.setReportRate(control.parameter);
            }
            break;
        case ClickKind::KeyButton:
            OnKeyButtonClicked(control.id);
            break;
    }
}

void CTessarinDlg::ShowProfileName(const QString& name) {
    CPngButton& button = *Button(kProfileNameId);
    // The text is set before the accessible name is renewed, because that name includes the
    // profile name the button shows.
    button.setText(name);
    button.update();
    NameProfileManager(GetLanguageIndex());
}

void CTessarinDlg::CreateLightingControls() {
    for (const LightingLayoutRow& control : kLightingControls) {
        QWidget* widget = MakeLightingWidget(control.widget, this);
        widget->setObjectName(QString::number(control.id));
        parts_->lighting[control.id] = widget;
    }
    // These lookups need the finished map, and the unchecked casts rely on the widget kinds given
    // in kLightingControls.
    parts_->modeList = static_cast<QComboBox*>(parts_->lighting.at(kLightingModeListId));
    parts_->patternList = static_cast<QComboBox*>(parts_->lighting.at(kPatternListId));
    // An explicit hide also holds when the dialog is shown later: the pattern list, like the busy
    // indicator below, stays out of sight until something shows it.
    parts_->patternList->hide();
    parts_->busyIndicator = static_cast<ColorStatic*>(parts_->lighting.at(kBusyIndicatorId));
    parts_->busyIndicator->hide();
}

void CTessarinDlg::PlaceLightingControls() {
    for (const LightingLayoutRow& control : kLightingControls) {
        PlaceControl(*parts_->lighting.at(control.id), SkinFile(), "BUTTONINFO", control.skinKey);
    }
}

void CTessarinDlg::LoadLightingPictures() {
    parts_->busyFrames.LoadOnce(SkinFolder());
}

void CTessarinDlg::InitLightingSliders() {
    for (const LightingLayoutRow& control : kLightingControls) {
        // The kind is tested before the cast, so a slider row added to the table gets its range
        // with no change here.
        if (control.widget == LightingWidget::Slider) {
            static_cast<QSlider*>(parts_->lighting.at(control.id))
                ->setRange(0, kLightingSliderMaximum);
        }
    }
}

void CTessarinDlg::RefreshLightingTexts(int languageIndex) {
    for (const LightingLabelText& label : kLightingLabelTexts) {
        // The cast holds because each id in kLightingLabelTexts belongs to a Label row, which
        // MakeLightingWidget makes as a ColorStatic. Nothing is kept between calls, so a change of
        // language only needs another call with the new index.
        static_cast<ColorStatic*>(parts_->lighting.at(label.id))
            ->setText(QString::fromStdU16String(GetLightText(label.key, languageIndex)));
    }
}

}  // namespace tessarin
