/*
 * Draws the four pages of the key dialog, checks that no two look alike and, on request, saves the
 * pictures as files.
 */
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>

#include "editors/key_dialog/composite_controls.h"
#include "key_dialog_fixture.h"

namespace tessarin::testing {
namespace {

using namespace composite;

// Each page drawn by the dialog itself; with TESSARIN_WRITE_SCREENSHOTS=1 the pictures go to
// docs/screenshots.
TEST_F(KeyDialogTest, EachPageDrawsItsOwnPicture) {
    StoreMacro(1, u"Copy and paste", 4);
    SetEntry(0, 0x1E, Action(kActionKey, 0x30));
    Open(kAButton);
    struct Shot {
        int tab;
        const char* file;
    };
    const Shot shots[] = {{kTabKey, "composite-single-key.png"},
                          {kTabMacro, "composite-macro.png"},
                          {kTabMedia, "composite-multimedia.png"},
                          {kTabFunction, "composite-function.png"}};
    std::vector<QImage> pictures;
    for (const Shot& shot : shots) {
        Click(shot.tab);
        const QImage picture = dialog().grab().toImage();
        // The picture is measured in device pixels and the dialog in logical ones, so this holds
        // at a pixel ratio of 1.
        ASSERT_EQ(picture.size(), dialog().size());
        // Each picture is compared with those before it, so four pages give six comparisons. A tab
        // that failed to switch would repeat an earlier picture.
        for (const QImage& other : pictures) {
            EXPECT_NE(picture, other) << shot.file;
        }
        pictures.push_back(picture);
        const char* write = std::getenv("TESSARIN_WRITE_SCREENSHOTS");
        if (write != nullptr && std::string(write) == "1") {
            const std::filesystem::path file =
                std::filesystem::path(TESSARIN_SCREENSHOT_FOLDER) / shot.file;
            // Saving does not create folders, so the target folder must exist already.
            EXPECT_TRUE(picture.save(QString::fromStdString(file.string())));
        }
    }
}

}  // namespace
}  // namespace tessarin::testing
