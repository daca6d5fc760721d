/*
 * Checks where the window's texts come from and how they are styled. Initialise fills captions,
 * tooltips and labels from the English fixture file; RefreshTexts fills most of them again for a
 * language index. Keys left out of the fixture files show what the window falls back to.
 */
#include <QLabel>
#include "main_window_fixture.h"

#include "presentation/skin/png_button.h"
#include "presentation/skin/text_format.h"

namespace tessarin::testing {
namespace {

// A button without a tooltip gives an empty text, so the comparison fails instead of reading
// through null.
QString TipOf(CTessarinDlg& dlg, int id) {
    const TooltipControl* tip = dlg.Button(id)->Tooltip();
    return tip != nullptr ? tip->Text() : QString();
}

QString LabelOf(CTessarinDlg& dlg, int id) {
    // The cast is not checked, so the id must be that of a label, such as 1204 or 1208.
    return static_cast<QLabel*>(dlg.LightingControl(id))->text();
}

TEST_F(MainWindowTest, CaptionsAndTooltipsComeFromTheLanguageFileAndMissingKeysShowError) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    // The English fixture file has no text for this button, so the error mark appears in its
    // place.
    EXPECT_EQ(dlg.Button(1)->text(), QStringLiteral("#Error"));
    EXPECT_EQ(dlg.Button(2)->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dlg.Button(1006)->text(), QStringLiteral("Apply"));
    EXPECT_EQ(dlg.Button(1007)->text(), QStringLiteral("Macro"));
    EXPECT_EQ(dlg.Button(1136)->text(), QStringLiteral("P2"));
    EXPECT_EQ(TipOf(dlg, 1122), QStringLiteral("Help tip"));
    EXPECT_EQ(TipOf(dlg, 1123), QStringLiteral("Minimise tip"));
    EXPECT_EQ(TipOf(dlg, 1124), QStringLiteral("Close tip"));
    EXPECT_EQ(TipOf(dlg, 1139), QStringLiteral("Menu tip"));
    EXPECT_EQ(TipOf(dlg, 1121), QStringLiteral("https://link.example/home"));
    // A link tip without a key falls back to an address and not to the error mark.
    EXPECT_EQ(TipOf(dlg, 1210), QStringLiteral("https://example.com/"));  // missing key
    EXPECT_EQ(LabelOf(dlg, 1204), QStringLiteral("Report rate"));
    EXPECT_EQ(LabelOf(dlg, 1208), QStringLiteral("#Error"));
}

TEST_F(MainWindowTest, TextRefreshUsesTheGivenLanguageButLeavesTheHelpTip) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.RefreshTexts(1);
    EXPECT_EQ(dlg.Button(1)->text(), QStringLiteral("OK 1"));
    EXPECT_EQ(dlg.Button(2)->text(), QStringLiteral("Cancel 1"));
    // The language with index 1 has no text for this button. The error mark shows that a refresh
    // does not keep the old caption or borrow the English one.
    EXPECT_EQ(dlg.Button(1135)->text(), QStringLiteral("#Error"));
    EXPECT_EQ(TipOf(dlg, 1123), QStringLiteral("Minimise 1"));
    EXPECT_EQ(TipOf(dlg, 1139), QStringLiteral("Menu 1"));
    // The help tip keeps the text it got in Initialise, and so does the window title below.
    EXPECT_EQ(TipOf(dlg, 1122), QStringLiteral("Help tip"));
    EXPECT_EQ(LabelOf(dlg, 1204), QStringLiteral("Rate 1"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Fixture Caption"));

    // An index outside the known languages must not leave the texts of index 1 standing.
    dlg.RefreshTexts(9);  // read as English
    EXPECT_EQ(dlg.Button(2)->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(TipOf(dlg, 1123), QStringLiteral("Minimise tip"));
}

TEST_F(MainWindowTest, CaptionStylesFollowTheButtonsRoles) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    const CaptionStyle& ok = dlg.Button(1)->Caption();
    EXPECT_EQ(ok.typeface, QStringLiteral("Arial Unicode MS"));
    EXPECT_EQ(ok.pointSize, 10);
    EXPECT_EQ(ok.format, kTextCentre | kTextVCentre | kTextSingleLine);
    // This button differs from OK in its vertical place only: bottom instead of centre.
    EXPECT_EQ(dlg.Button(1137)->Caption().format, kTextCentre | kTextBottom | kTextSingleLine);
    const CaptionStyle& name = dlg.Button(1005)->Caption();
    EXPECT_EQ(name.format, kTextLeft | kTextBottom | kTextSingleLine);
    EXPECT_EQ(name.escapement, 268);
    EXPECT_TRUE(name.rotated);
    // The name becomes the caption of 1005, the rotated button checked above, so it is drawn in
    // that style.
    dlg.ShowProfileName(QStringLiteral("Work"));
    EXPECT_EQ(dlg.Button(1005)->text(), QStringLiteral("Work"));
}

}  // namespace
}  // namespace tessarin::testing
