#include "mainwindow/main_window/key_filter.h"

#include <Qt>

#include <algorithm>
#include <array>

namespace tessarin {
namespace {

constexpr std::array<int, 3> kSwallowedKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
constexpr std::array<int, 4> kArrowKeys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};

bool OneOf(const auto& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

KeyVerdict FilterKey(int qtKey, bool pressed, bool modeListFocused) {
    if (qtKey == Qt::Key_F1) {
        return pressed ? KeyVerdict::OpenHelp : KeyVerdict::Swallow;
    }
    if (OneOf(kSwallowedKeys, qtKey) || (modeListFocused && OneOf(kArrowKeys, qtKey))) {
        return KeyVerdict::Swallow;
    }
    return KeyVerdict::Pass;
}

}  // namespace tessarin
