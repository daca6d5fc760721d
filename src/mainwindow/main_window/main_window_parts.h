#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <map>

#include "mainwindow/main_window/busy_frames.h"
#include "mainwindow/main_window/hook_memory.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "platform/desktop/url_opener.h"

class QMenu;
class QSlider;

namespace tessarin {

class ColorStatic;
class FocusFrame;
class KeyPictureFocus;

// The window's controls (all owned by the window as its children) and its own state.
struct CTessarinDlg::Parts {
    std::map<int, CPngButton*> buttons;    // every image button by control id
    std::map<int, QWidget*> lighting;      // the lighting panel's controls by id
    QComboBox* modeList = nullptr;         // 1146
    QComboBox* patternList = nullptr;      // 1198
    ColorStatic* busyIndicator = nullptr;  // 1177
    BusyFrames busyFrames;
    QMenu* systemMenu = nullptr;
    std::array<QString, 3> links;
    QImage icon;
    UrlOpener openUrl;
    int flip = 0;
    bool leftArrowShown = false;
    bool rightArrowShown = false;
    HookMemory bankIndicatorHook;
    HookMemory enterKeyHook;
    HookMemory flip0Hook;
    HookMemory flip1Hook;
    HookMemory flip2Hook;
    KeyBank shownBank = KeyBank::A;
    int directionMode = 0;  // the lighting mode the direction pictures are named for
    KeyPictureFocus* keyFocus = nullptr;
    FocusFrame* focusFrame = nullptr;
};

}  // namespace tessarin
