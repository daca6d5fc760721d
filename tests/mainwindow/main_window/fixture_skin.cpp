/*
 * Builds a small program folder for the window tests: a skin of plain coloured pictures with its
 * Main.ini, and three language files. Each button state has its own solid colour, so a test can
 * tell which picture is drawn from one pixel. The button rectangles are laid out on a grid from
 * the same control tables the window code provides, and options leave out pictures or keys to
 * produce an incomplete skin.
 */
#include "fixture_skin.h"

#include <QImage>
#include <QString>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "mainwindow/main_window/key_picture.h"
#include "mainwindow/main_window/lighting_layout.h"
#include "mainwindow/main_window/main_controls.h"
#include "model/keys/key_button_table.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 28;
constexpr int kColumns = kSkinWidth / kCellWidth;

// A failed assertion returns from this helper alone. The test is marked as failed, but
// WriteFixtureSkin goes on with the next picture.
void SaveSolid(const std::filesystem::path& path, int width, int height, const QColor& colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG")) << path;
}

// Hands out one grid cell per key and writes it as "key=x,y,width,height". Cells are 40 by 28 with
// a gap of 4, so with several columns the second key gets 44,4,36,24 and no two buttons overlap.
class ButtonInfo {
  public:
    explicit ButtonInfo(const std::set<std::string>& leftOut) : leftOut_(leftOut) {}
    void Add(const std::string& key) {
        // The cell is used up even when the key is left out, so removing one key does not move the
        // buttons after it.
        const int cell = next_++;
        if (leftOut_.count(key) != 0) {
            return;
        }
        const int x = 4 + (cell % kColumns) * kCellWidth;
        const int y = 4 + (cell / kColumns) * kCellHeight;
        text_ << key << "=" << x << "," << y << "," << kCellWidth - 4 << "," << kCellHeight - 4
              << "\n";
    }
    std::string Text() const { return text_.str(); }

  private:
    // Kept as a reference, so the set has to outlive this object; here it belongs to the options
    // of the caller.
    const std::set<std::string>& leftOut_;
    std::ostringstream text_;
    int next_ = 0;
};

}  // namespace

void WriteFixtureSkin(const std::filesystem::path& programFolder,
                      const FixtureSkinOptions& options) {
    const std::filesystem::path skins = programFolder / "Skins";
    std::filesystem::create_directories(skins);
    if (options.background) {
        // Without the background no file is written, and the ini names nothing.png instead, which
        // this function never creates.
        SaveSolid(skins / "back.png", kSkinWidth, kSkinHeight, QColor(40, 40, 40));
    }
    if (options.mask) {
        SaveSolid(skins / "mask.png", kSkinWidth, kSkinHeight, Qt::black);
    }
    // Stored as PNG under the names the window asks for; pictures are read by their content.
    SaveSolid(skins / "main_normal.jpg", kSkinWidth, kSkinHeight, kNormalColour);
    SaveSolid(skins / "main_over.jpg", kSkinWidth, kSkinHeight, kOverColour);
    SaveSolid(skins / "main_down.jpg", kSkinWidth, kSkinHeight, kDownColour);
    SaveSolid(skins / "main_disable.jpg", kSkinWidth, kSkinHeight, kDisableColour);
    SaveSolid(skins / "Arrow.jpg", 200, 100, kArrowColour);
    SaveSolid(skins / "main_color0.jpg", 10, 10, Qt::white);
    SaveSolid(skins / "main_color1.jpg", 10, 10, Qt::white);
    // The files are numbered from 1 and the frames from 0, so frame 0 is stored as jdt1.bmp and
    // frame 9 as jdt10.bmp.
    for (int i = 0; i < 10; ++i) {
        SaveSolid(skins / ("jdt" + std::to_string(i + 1) + ".bmp"), 30, 10, BusyFrameColour(i));
    }

    ButtonInfo info(options.leftOutKeys);
    // The order of these loops fixes which cell each key gets. Every source adds to the same grid,
    // so a new key at the end leaves the earlier rectangles alone.
    for (const MainControl& control : kMainControls) {
        info.Add(std::string(control.skinKey));
    }
    for (int g = 1; g <= 9; ++g) {
        info.Add(GButtonSkinKey(g));
    }
    for (const KeyButton& key : KeyButtonTable()) {
        info.Add(KeyButtonSkinKey(key.keyId));
    }
    for (const char* key : {"FLIP_0", "FLIP_1", "FLIP_2", "LEFT_ARROW", "RIGHT_ARROW"}) {
        info.Add(key);
    }
    for (const LightingLayoutRow& row : kLightingControls) {
        info.Add(std::string(row.skinKey));
    }

    std::ostringstream ini;
    ini << "[SCREEN]\n";
    ini << "Main=" << (options.background ? "back.png" : "nothing.png") << "\n";
    ini << "Mask=" << (options.mask ? "mask.png" : "nothing.png") << "\n";
    ini << "Link=https://link.example/home\n";
    ini << "Facebook_Link=" << options.facebookLink << "\n";
    ini << "[BUTTONINFO]\n" << info.Text();
    ini << "[BUTTONINFO2]\n";
    // These four are written by hand in their own section and do not take cells from the grid.
    ini << "UP_ARROW_LEFT1=10,10,20,20\nUP_ARROW_RIGHT1=40,10,20,20\n";
    ini << "DOWN_ARROW_LEFT1=10,50,20,20\nDOWN_ARROW_RIGHT1=40,50,20,20\n";
    WriteText(skins / "Main.ini", ini.str());
}

// Gives each busy frame its own colour in steps of 20: frame 0 is (10, 255, 77) and frame 9 is
// (190, 75, 77). Frames up to 12 stay within 0 to 255; 13 would give a red of 270.
QColor BusyFrameColour(int frame) {
    return QColor(20 * frame + 10, 255 - 20 * frame, 77);
}

// The texts of the second file end in 1, so a test can see which language is in use. The two sets
// of keys differ: PROFILE_1 to PROFILE_3 and Deng are in the first alone, PROFILE_OK in the second
// alone.
void WriteFixtureLanguages(const std::filesystem::path& programFolder) {
    const std::string english =
        "[TEXT]\nMAIN_CAPTION=Fixture Caption\nMAIN_HELP_PROMPT=Help tip\n"
        "MAIN_CLOSE_PROMPT=Close tip\nMAIN_MINIMIZE_PROMPT=Minimise tip\n"
        "MAIN_MENU_PROMPT=Menu tip\nPROFILE_1=P1\nPROFILE_2=P2\nPROFILE_3=P3\n"
        "PROFILE_MACRO=Macro\nPROFILE_DEFAULT=Default\nPROFILE_CANCLE=Cancel\n"
        "PROFILE_APPLY=Apply\n[LIGHT]\nUsb=Report rate\nDeng=Lighting\n";
    const std::string chinese =
        "[TEXT]\nMAIN_CAPTION=Caption 1\nMAIN_HELP_PROMPT=Help 1\nMAIN_CLOSE_PROMPT=Close 1\n"
        "MAIN_MINIMIZE_PROMPT=Minimise 1\nMAIN_MENU_PROMPT=Menu 1\nPROFILE_OK=OK 1\n"
        "PROFILE_CANCLE=Cancel 1\nPROFILE_APPLY=Apply 1\n[LIGHT]\nUsb=Rate 1\n";
    WriteText(programFolder / "Lang0409.ini", english);
    WriteText(programFolder / "Lang0804.ini", chinese);
    // The third file repeats the English texts, so a switch to it cannot be told from English by
    // its texts.
    WriteText(programFolder / "Lang0404.ini", english);
}

}  // namespace tessarin::testing
