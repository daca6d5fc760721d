/*
 * Writes the whole skin to disk: INI files, pictures, icons and the help page. Each window's
 * control list is checked first, then serves as the source of the INI rectangles. Pictures travel
 * as NamedPicture entries and are painted while SavePictures walks them, so just the picture being
 * saved is held there. Steps run in a fixed order and stop at the first failure, with the reason
 * in the error string; files already written stay behind.
 */
#include "skingen/skin_generator.h"

#include <QImage>
#include <QString>

#include <set>

#include "skingen/app_icons.h"
#include "skingen/dialog_controls.h"
#include "skingen/dialog_pictures.h"
#include "skingen/focus_frame_picture.h"
#include "skingen/help_page.h"
#include "skingen/keyboard_layout.h"
#include "skingen/lighting_bitmaps.h"
#include "skingen/main_controls.h"
#include "skingen/main_frame.h"
#include "skingen/main_layout.h"
#include "skingen/main_pictures.h"
#include "skingen/skin_ini_writer.h"

namespace tessarin::skingen {
namespace {

constexpr int kJpegQuality = 95;
constexpr const char* kHomeLink = "https://tessarin.example.org/";
constexpr const char* kFacebookLink = "https://www.facebook.com/";
constexpr const char* kTwitterLink = "https://twitter.com/";

// Every key once, every control inside its window.
bool CheckLayout(const ControlList& controls, int width, int height, const std::string& dialog,
                 std::string& error) {
    // The insert reports a repeated key, which would otherwise give two INI lines of the same
    // name.
    std::set<std::string> keys;
    for (const PlacedControl& control : controls) {
        if (!keys.insert(control.key).second) {
            error = dialog + ": the key " + control.key + " is placed twice";
            return false;
        }
        const Box& box = control.box;
        // Edges may touch the window's border: Right() equal to width passes, one more fails.
        // Empty boxes are refused too.
        if (box.x < 0 || box.y < 0 || box.w <= 0 || box.h <= 0 || box.Right() > width ||
            box.Bottom() > height) {
            error = dialog + ": " + control.key + " lies outside the window";
            return false;
        }
    }
    return true;
}

// The extension alone decides the format, compared case-sensitively; whatever is neither .jpg nor
// .png is written as BMP. A null picture counts as a failed write. Quality -1 leaves the choice to
// Qt, and for the lossless PNG the number affects compression, not the image.
bool SavePicture(const QImage& picture, const std::filesystem::path& path, std::string& error) {
    const std::string extension = path.extension().string();
    const char* format = extension == ".jpg" ? "JPG" : (extension == ".png" ? "PNG" : "BMP");
    const int quality = extension == ".jpg" ? kJpegQuality : (extension == ".png" ? 80 : -1);
    if (picture.isNull() || !picture.save(QString::fromStdString(path.string()), format, quality)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// The file of the picture drawn at twice the scale: <stem>@2x.png beside it, whatever its type.
std::filesystem::path DoubleScalePath(const std::filesystem::path& path) {
    return path.parent_path() / (path.stem().string() + "@2x.png");
}

// Every picture at scale 1 into its file and, unless it is drawn once, at scale 2 beside it.
bool SavePictures(const std::vector<NamedPicture>& pictures, const std::filesystem::path& folder,
                  std::string& error) {
    for (const NamedPicture& named : pictures) {
        const std::filesystem::path path = folder / named.fileName;
        // The second painting happens only after the 1x file is saved, and not at all for pictures
        // with doubled set to false.
        if (!SavePicture(named.paint(1), path, error) ||
            (named.doubled && !SavePicture(named.paint(2), DoubleScalePath(path), error))) {
            return false;
        }
    }
    return true;
}

bool WriteIni(const SkinIniText& ini, const std::filesystem::path& path, std::string& error) {
    if (!WriteTextFile(path, ini.Text())) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Checks key buttons and layout before anything is written, so an inconsistent layout leaves the
// existing files untouched.
bool WriteMainSkin(const std::filesystem::path& skins, std::string& error) {
    if (const auto missing = UnplacedKeyButtons(); !missing.empty()) {
        // Only the first unplaced id is named; others show up on later runs.
        error = "the key button with key id " + std::to_string(missing.front()) +
                " has no place in the keyboard picture";
        return false;
    }
    const ControlList controls = MainControls();
    if (!CheckLayout(controls, kMainWidth, kMainHeight, "Main.ini", error)) {
        return false;
    }
    SkinIniText ini;
    ini.Section("SCREEN");
    // The names given here must match the entries of the pictures list below, which creates the
    // files.
    ini.Value("Main", "main_back.jpg");
    ini.Value("Mask", "main_mask.bmp");
    ini.Value("Link", kHomeLink);
    ini.Value("Facebook_Link", kFacebookLink);
    ini.Value("Twitter_Link", kTwitterLink);
    ini.Section("BUTTONINFO");
    ini.Rectangles(controls);
    ini.Section("BUTTONINFO2");
    for (const ArrowPicture& arrow : kArrowPictures) {
        // A button shows its picture from one pixel above and left of the position given.
        ini.Rectangle(std::string(arrow.key),
                      {arrow.index * kArrowWidth + 1, 1, kArrowWidth, kArrowHeight});
    }
    // Makes a painter for one state of the window. The inner function keeps a reference to
    // controls, so it must not outlive this call; SavePictures runs it before the return.
    const auto window = [&controls](Shot shot, bool background) {
        return [&controls, shot, background](int scale) {
            return PaintMainPicture(controls, shot, background, scale);
        };
    };
    // The mask's painter ignores the scale and its entry sets doubled to false, so no 2x file is
    // made. The other entries keep the default and get both files.
    const std::vector<NamedPicture> pictures = {
        {"main_back.jpg", window(Shot::Normal, true)},
        {"main_normal.jpg", window(Shot::Normal, false)},
        {"main_over.jpg", window(Shot::Over, false)},
        {"main_down.jpg", window(Shot::Down, false)},
        {"main_disable.jpg", window(Shot::Disable, false)},
        {"main_mask.bmp", [](int) { return PaintMainMask(); }, false},
        {"Arrow.jpg", PaintArrowPicture},
        {"main_color0.jpg", [](int scale) { return PaintColourSwatch(0, scale); }},
        {"main_color1.jpg", [](int scale) { return PaintColourSwatch(1, scale); }},
    };
    // An empty list is the failure signal here, and it is tested before the first file is written.
    const std::vector<NamedPicture> bitmaps = PaintLightingBitmaps(controls);
    if (bitmaps.empty()) {
        error = "Main.ini: a control that shows lighting bitmaps has no place";
        return false;
    }
    return WriteIni(ini, skins / "Main.ini", error) && SavePictures(pictures, skins, error) &&
           SavePictures(bitmaps, skins, error);
}

// Expects the window picture first in the list and its mask second, as the SCREEN section takes
// their names by position; at() throws if either is absent. Unlike WriteMainSkin it adds no links
// and no second rectangle section.
bool WriteDialogSkin(const std::filesystem::path& skins, const std::string& iniName,
                     const ControlList& controls, int width, int height,
                     const std::vector<NamedPicture>& pictures, std::string& error) {
    if (!CheckLayout(controls, width, height, iniName, error)) {
        return false;
    }
    SkinIniText ini;
    ini.Section("SCREEN");
    ini.Value("Main", pictures.at(0).fileName);
    ini.Value("Mask", pictures.at(1).fileName);
    ini.Section("BUTTONINFO");
    ini.Rectangles(controls);
    return WriteIni(ini, skins / iniName, error) && SavePictures(pictures, skins, error);
}

}  // namespace

bool GenerateThemeIcons(const std::filesystem::path& themeFolder, std::string& error) {
    const std::vector<NamedPicture> icons = PaintThemeIcons();
    // Icon names carry subfolders, and saving a picture does not create them, so they are all made
    // beforehand. Folders that already exist are no error.
    for (const NamedPicture& icon : icons) {
        std::error_code created;
        std::filesystem::create_directories((themeFolder / icon.fileName).parent_path(), created);
        if (created) {
            error = "cannot create the folders under " + themeFolder.string();
            return false;
        }
    }
    return SavePictures(icons, themeFolder, error);
}

bool GenerateSkin(const std::filesystem::path& outFolder, std::string& error) {
    const std::filesystem::path skins = outFolder / "Skins";
    const std::filesystem::path help = outFolder / "Help";
    std::error_code created;
    std::filesystem::create_directories(skins / "Icons", created);
    std::filesystem::create_directories(help, created);
    if (created) {
        error = "cannot create the folders under " + outFolder.string();
        return false;
    }
    if (!WriteMainSkin(skins, error) ||
        !WriteDialogSkin(skins, "Composite.ini", CompositeControls(), kCompositeWidth,
                         kCompositeHeight, PaintCompositePictures(), error) ||
        !WriteDialogSkin(skins, "Profile.ini", ProfileControls(), kProfileWidth, kProfileHeight,
                         PaintProfilePictures(), error) ||
        !SavePictures({{"focus_frame.png", PaintFocusFrame}}, skins, error) ||
        !SavePictures(PaintAppIcons(), skins / "Icons", error)) {
        return false;
    }
    if (!WriteTextFile(help / "index.html", HelpPage())) {
        error = "cannot write " + (help / "index.html").string();
        return false;
    }
    return true;
}

}  // namespace tessarin::skingen
