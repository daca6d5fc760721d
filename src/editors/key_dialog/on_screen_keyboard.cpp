/*
 * Holds the list of known on-screen keyboard programs and starts the first one that will run.
 */
#include "editors/key_dialog/on_screen_keyboard.h"

#include <array>

#include "platform/process/start_detached.h"

namespace tessarin {

std::span<const std::filesystem::path> KnownOnScreenKeyboards() {
    // Static because the returned span only points at the array.
    static const std::array<std::filesystem::path, 5> programs{
        "/usr/bin/onboard", "/usr/bin/florence", "/usr/bin/matchbox-keyboard",
        "/usr/bin/squeekboard", "/usr/bin/xvkbd"};
    return programs;
}

bool StartOnScreenKeyboard(std::span<const std::filesystem::path> candidates) {
    for (const std::filesystem::path& program : candidates) {
        // A program that cannot be started just leads to the next; an empty list gives false.
        if (StartDetached(program, {})) {
            return true;
        }
    }
    return false;
}

}  // namespace tessarin
