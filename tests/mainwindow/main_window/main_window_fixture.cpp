/*
 * Gives each window test a program folder of its own inside a temporary one, with English chosen
 * before any window exists. MakeWindow then writes the skin and builds the window over it, and
 * help addresses are recorded instead of being opened.
 */
#include "main_window_fixture.h"

#include <QImage>
#include <QPixmap>

#include "presentation/language/language.h"
#include "shell/app_paths.h"
#include "shell/settings/registry_values.h"

namespace tessarin::testing {

MainWindowTest::MainWindowTest() {
    AppPaths paths = app_.paths();
    paths.programFolder = app_.temp().path() / "program";
    std::filesystem::create_directories(paths.programFolder);
    SetAppPaths(paths);
    WriteDword(kUserKey, kLanguageIdValue, kLanguageEnglish);
    WriteFixtureLanguages(paths.programFolder);
}

MainWindowTest::~MainWindowTest() {
    // The opener writes to openedUrls_, which is declared after window_ and so would be destroyed
    // before it; the window has to go first.
    window_.reset();
}

std::filesystem::path MainWindowTest::ProgramFolder() const {
    return GetAppPaths().programFolder;
}

CTessarinDlg& MainWindowTest::MakeWindow(const FixtureSkinOptions& options) {
    WriteFixtureSkin(ProgramFolder(), options);
    // A second call destroys the earlier window, so references to that one must not be used any
    // more.
    window_ = std::make_unique<CTessarinDlg>();
    window_->SetUrlOpener([this](const QUrl& url) {
        openedUrls_.push_back(url);
        return true;
    });
    return *window_;
}

CTessarinDlg& MainWindowTest::MakeInitialisedWindow(const FixtureSkinOptions& options) {
    CTessarinDlg& made = MakeWindow(options);
    EXPECT_TRUE(made.Initialise());
    return made;
}

QColor PixelOf(QWidget& widget, QPoint point) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(point);
}

}  // namespace tessarin::testing
