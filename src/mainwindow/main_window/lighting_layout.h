/*
 * Holds the tables from which the main window builds and captions its lighting panel. The dialog
 * makes one widget for each row of kLightingControls, files it under the row's id and later places
 * it by the row's skin key. The id is the link between the tables: kLightingLabelTexts names its
 * targets by id, and the constants pick out the controls that the dialog keeps separate pointers
 * to. A changed id must therefore change everywhere it is used.
 */
#pragma once

#include <string_view>

namespace tessarin {

// The widget each control of the lighting panel is made as; a picture button is a picture that
// acts as a button (PictureButton).
enum class LightingWidget { Label, Picture, PictureButton, ModeList, PatternList, Slider, Button };

// The id must be unique in the table: the dialog files widgets by id, so a second row with the
// same one would replace the first widget's entry, and the first would never be placed.
struct LightingLayoutRow {
    std::string_view skinKey;
    int id = 0;
    // This decides the class that is created, and later code casts without checking. Slider rows
    // are cast to QSlider, the two list ids to QComboBox, and the busy indicator and the captioned
    // labels to ColorStatic.
    LightingWidget widget = LightingWidget::Label;
};

// Both lists are made as plain QComboBox widgets, so the id, not the class, tells this one from
// the pattern list.
inline constexpr int kLightingModeListId = 1146;
inline constexpr int kPatternListId = 1198;
// Its row must stay a Label, because CreateLightingControls casts the widget to ColorStatic and
// then hides it.
inline constexpr int kBusyIndicatorId = 1177;

// The lighting panel's controls, placed from the skin by position and size only.
inline constexpr LightingLayoutRow kLightingControls[] = {
    {"CONTROL_UsbStatic", 1204, LightingWidget::Label},
    {"CONTROL_DengStatic", 1171, LightingWidget::Label},
    {"CONTROL_DengStaPic", 1167, LightingWidget::PictureButton},
    {"CONTROL_XGcombox", kLightingModeListId, LightingWidget::ModeList},
    {"CONTROL_EnableMedia", 1215, LightingWidget::PictureButton},
    {"CONTROL_MediaText", 1216, LightingWidget::Label},
    {"CONTROL_JDTStatic", kBusyIndicatorId, LightingWidget::Label},
    {"CONTROL_LightStatic", 1172, LightingWidget::Label},
    {"CONTROL_LightSlider", 1178, LightingWidget::Slider},
    {"CONTROL_SpeedStatic", 1166, LightingWidget::Label},
    {"CONTROL_SpeedSlider", 1179, LightingWidget::Slider},
    {"CONTROL_BLFXStatic", 1148, LightingWidget::Label},
    {"CONTROL_BLFXLStaPic", 1149, LightingWidget::PictureButton},
    {"CONTROL_BLFXRStaPic", 1150, LightingWidget::PictureButton},
    {"CONTROL_FYYSStatic", 1151, LightingWidget::Label},
    {"CONTROL_FYYSButton", 1152, LightingWidget::Button},
    {"CONTROL_FYSJSStaPic", 1175, LightingWidget::Picture},
    {"CONTROL_FYSJSStatic", 1176, LightingWidget::Label},
    {"CONTROL_FYCFStatic", 1182, LightingWidget::Label},
    {"CONTROL_FYdjcfStatic", 1181, LightingWidget::Label},
    {"CONTROL_FYggcfStatc", 1184, LightingWidget::Label},
    {"CONTROL_FYdjcfStaPic", 1183, LightingWidget::Picture},
    {"CONTROL_FYggcfStaPic", 1180, LightingWidget::Picture},
    {"CONTROL_HONGPIC", 1194, LightingWidget::Picture},
    {"CONTROL_CDsjsStatic", 1193, LightingWidget::Label},
    {"CONTROL_umCombo", kPatternListId, LightingWidget::PatternList},
    {"CONTROL_HUANGPIC", 1195, LightingWidget::Picture},
    {"CONTROL_LVPIC", 1196, LightingWidget::Picture},
    {"CONTROL_LANPIC", 1197, LightingWidget::Picture},
    {"CONTROL_HXysStatic", 1154, LightingWidget::Label},
    {"CONTROL_HXysButton", 1155, LightingWidget::Button},
    {"CONTROL_HXsjsStatic", 1173, LightingWidget::Label},
    {"CONTROL_HXsjsStaPic", 1156, LightingWidget::PictureButton},
    {"CONTROL_LEDsjsStatic", 1208, LightingWidget::Label},
    {"CONTROL_LEDsjsStaPic", 1207, LightingWidget::PictureButton},
    {"CONTROL_JTysStatic", 1157, LightingWidget::Label},
    {"CONTROL_JTysButton", 1158, LightingWidget::Button},
    {"CONTROL_USERysStatic", 1159, LightingWidget::Label},
    {"CONTROL_USERysButton", 1160, LightingWidget::Button},
    {"CONTROL_USERjsStatic", 1161, LightingWidget::Label},
    {"CONTROL_USERjsButton", 1162, LightingWidget::Button},
    {"CONTROL_USERgjStatic", 1163, LightingWidget::Label},
    {"CONTROL_USERgjStaPic1", 1164, LightingWidget::PictureButton},
    {"CONTROL_USERgjStaPic2", 1165, LightingWidget::PictureButton},
    {"CONTROL_TSysStatic", 1186, LightingWidget::Label},
    {"CONTROL_TSysButton", 1187, LightingWidget::Button},
    {"CONTROL_TSsjsStatic", 1189, LightingWidget::Label},
    {"CONTROL_TSsjsStaPic", 1188, LightingWidget::Picture},
    {"CONTROL_CDysStatic", 1190, LightingWidget::Label},
    {"CONTROL_CDysButton", 1191, LightingWidget::Button},
    {"CONTROL_CDsjsStaPic", 1192, LightingWidget::Picture},
};

// The labels of the lighting panel and their keys in the "LIGHT" section of the language file.
struct LightingLabelText {
    std::string_view key;
    // Must be the id of a Label row in kLightingControls: {"FX", 1148} puts the text of key "FX"
    // on the control placed by "CONTROL_BLFXStatic".
    int id = 0;
};

// The order does not matter, since each entry is applied by id. A Label row without an entry here,
// such as 1176, gets no text from RefreshLightingTexts.
inline constexpr LightingLabelText kLightingLabelTexts[] = {
    {"Usb", 1204},   {"Deng", 1171}, {"Light", 1172}, {"FX", 1148},     {"Speed", 1166},
    {"Media", 1216}, {"DC", 1173},   {"Tool", 1163},  {"LEDOFF", 1208},
};

// The pattern list's rows, shown as they stand in every language.
inline constexpr std::string_view kPatternRows[] = {"USER_MODE1", "USER_MODE2", "USER_MODE3",
                                                    "USER_MODE4", "USER_MODE5"};

}  // namespace tessarin
