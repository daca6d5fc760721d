/*
 * Builds the names under which the keyboard picture's buttons and arrows are looked up.
 */
#include "mainwindow/main_window/key_picture.h"

#include <cstdio>

namespace tessarin {

std::string KeyButtonSkinKey(KeyId id) {
    // %03X sets a minimum width: even eight digits need 4 + 8 + 1 = 13 bytes.
    char key[16];
    std::snprintf(key, sizeof key, "KEY_%03X", static_cast<unsigned>(SlotFromKeyId(id)));
    return key;
}

std::string GButtonSkinKey(int gNumber) {
    return "FUNC_G" + std::to_string(gNumber);
}

std::string ArrowPictureKey(bool left, int flip) {
    // Any flip other than 0 counts as up: left with flip 1 gives "UP_ARROW_LEFT1".
    const std::string stem = flip != 0 ? "UP_ARROW_" : "DOWN_ARROW_";
    return stem + (left ? "LEFT" : "RIGHT") + "1";
}

}  // namespace tessarin
