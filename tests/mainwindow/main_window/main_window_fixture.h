#pragma once

#include <QColor>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_skin.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

// A program folder in a temporary folder with the fixture skin and language files, English
// chosen, and a window built over it whose desktop calls are recorded.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Writes the skin and makes the window; Initialise is left to the test.
    CTessarinDlg& MakeWindow(const FixtureSkinOptions& options = {});
    // MakeWindow and Initialise, which must succeed.
    CTessarinDlg& MakeInitialisedWindow(const FixtureSkinOptions& options = {});

    std::filesystem::path ProgramFolder() const;
    CTessarinDlg& window() { return *window_; }

    ScopedAppPaths app_;
    std::unique_ptr<CTessarinDlg> window_;
    std::vector<QUrl> openedUrls_;
};

// The colour the widget shows at the point, as drawn by itself.
QColor PixelOf(QWidget& widget, QPoint point = {2, 2});

}  // namespace tessarin::testing
