/*
 * Gives the window's controls the names that assistive technology reads out, in the language asked
 * for. RefreshAccessibleNames goes through the main controls, the flip buttons, the lighting panel
 * and the keys. Some names also depend on state: the caption of the profile button, the bank shown
 * and the lighting mode. These have methods of their own, so they can be renewed when that state
 * changes while the language stays the same. The bank and the mode are kept in parts_, where a
 * later change of language finds them.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QString>

#include <string_view>

#include "common/text.h"
#include "device/lighting/lighting_modes.h"
#include "mainwindow/main_window/key_picture.h"
#include "mainwindow/main_window/lighting_layout.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/main_window_parts.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

enum class NameSection { Text, Light };

// The lighting panel's controls that assistive technology names by a language text; the
// sliders and switches take the texts of the labels beside them.
struct LightingName {
    int id;
    NameSection section;
    std::string_view key;
};

constexpr LightingName kLightingNames[] = {
    {1167, NameSection::Text, "ACC_LIGHTING_VIEW"},  // the lighting view switch
    {kLightingModeListId, NameSection::Text, "ACC_LIGHTING_MODE"},
    {1178, NameSection::Light, "Light"},  // brightness
    {1179, NameSection::Light, "Speed"},
    {kPatternListId, NameSection::Text, "ACC_PATTERN_LIST"},
    {1164, NameSection::Text, "ACC_BRUSH_ADD"},
    {1165, NameSection::Text, "ACC_BRUSH_REMOVE"},
    {1207, NameSection::Light, "LEDOFF"},  // fill the pattern
    {1156, NameSection::Light, "DC"},      // clear it
    {1215, NameSection::Light, "Media"},   // the multimedia keys switch
};

// The direction pictures: 1149 sets direction 255, 1150 direction 0.
constexpr int kDirectionFirstControl = 1149;
constexpr int kDirectionSecondControl = 1150;

struct DirectionNames {
    std::string_view first, second;
};

// The first name belongs to picture 1149 and the second to 1150. In the vertical mode they are up
// and down, in the radiate mode out and in; every other mode gets left and right.
DirectionNames DirectionNamesOf(int modeCode) {
    if (modeCode == kRadiateLightingMode) {
        return {"ACC_DIRECTION_OUT", "ACC_DIRECTION_IN"};
    }
    if (modeCode == kVerticalLightingMode) {
        return {"ACC_DIRECTION_UP", "ACC_DIRECTION_DOWN"};
    }
    return {"ACC_DIRECTION_LEFT", "ACC_DIRECTION_RIGHT"};
}

QString NameText(std::string_view key, int languageIndex) {
    return QString::fromStdU16String(GetLangText(key, languageIndex));
}

}  // namespace

void CTessarinDlg::RefreshAccessibleNames(int languageIndex) {
    for (const MainControl& control : kMainControls) {
        CPngButton& button = *Button(control.id);
        switch (control.name) {
            case NameKind::Caption:
                break;  // its caption names it
            case NameKind::Text:
                button.setAccessibleName(NameText(control.nameKey, languageIndex));
                break;
            case NameKind::ReportRate:
                // The parameter is an index into kReportRatesHz, not a rate; the rate found there
                // is put into the translated text.
                button.setAccessibleName(QString::fromStdU16String(
                    FormatWithNumber(GetLangText(control.nameKey, languageIndex),
                                     kReportRatesHz[static_cast<std::size_t>(control.parameter)])));
                break;
            case NameKind::ProfileManager:
                NameProfileManager(languageIndex);
                break;
            case NameKind::Bank:
                NameBankIndicator(languageIndex);
                break;
        }
    }
    Button(kFlip1Id)->setAccessibleName(NameText("ACC_FLIP_F", languageIndex));
    Button(kFlip2Id)->setAccessibleName(NameText("ACC_FLIP_D", languageIndex));
    for (const LightingName& name : kLightingNames) {
        LightingControl(name.id)->setAccessibleName(
            name.section == NameSection::Light
                ? QString::fromStdU16String(GetLightText(name.key, languageIndex))
                : NameText(name.key, languageIndex));
    }
    // A list's drop-down is an object of its own to assistive technology.
    for (QComboBox* list : {LightingModeList(), PatternList()}) {
        // The name is copied from the list, so this must come after the loop above; earlier it
        // would pick up the name in the previous language.
        list->view()->setAccessibleName(list->accessibleName());
    }
    NameDirections(languageIndex);
    // The key names are not given languageIndex; they are rebuilt from the active profile and the
    // current bank.
    RefreshKeyNames();
}

// The profile's name is read back from the button's caption, so call this after the caption has
// changed, not before.
void CTessarinDlg::NameProfileManager(int languageIndex) {
    CPngButton& button = *Button(kProfileNameId);
    const std::u16string name = button.text().toStdU16String();
    button.setAccessibleName(QString::fromStdU16String(
        FormatWithText(GetLangText("ACC_PROFILE_MANAGER", languageIndex), name)));
}

// Relies on shownBank being up to date, which is why ShowBankIndicator stores the bank before it
// calls this. Until a bank has been shown, the name is that of bank A.
void CTessarinDlg::NameBankIndicator(int languageIndex) {
    Button(kBankIndicatorId)
        ->setAccessibleName(
            NameText(parts_->shownBank == KeyBank::B ? "ACC_BANK_B" : "ACC_BANK_A", languageIndex));
}

void CTessarinDlg::NameDirectionControls(int modeCode) {
    // The mode is remembered so that RefreshAccessibleNames can name the pictures again in another
    // language without being told the mode.
    parts_->directionMode = modeCode;
    NameDirections(GetLanguageIndex());
}

void CTessarinDlg::NameDirections(int languageIndex) {
    const DirectionNames names = DirectionNamesOf(parts_->directionMode);
    LightingControl(kDirectionFirstControl)
        ->setAccessibleName(NameText(names.first, languageIndex));
    LightingControl(kDirectionSecondControl)
        ->setAccessibleName(NameText(names.second, languageIndex));
}

}  // namespace tessarin
