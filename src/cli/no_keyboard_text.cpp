/*
 * Chooses the message for an unusable keyboard: one naming the first device node that refuses
 * reading and writing, or else the general one.
 */
#include "cli/no_keyboard_text.h"

#include <cstdlib>
#include <string_view>

#include "cli/device_choice.h"
#include "cli/device_texts.h"
#include "common/text.h"
#include "platform/health/keyboard_nodes.h"

namespace tessarin::cli {

std::u16string NoKeyboardText() {
    const char* value = std::getenv(kDeviceVariable);
    // getenv returns null for an unset variable, and a string_view must not be built from null.
    const std::string_view choice = value == nullptr ? "" : value;
    if (choice.empty() || choice == "hidraw") {
        if (const auto refused =
                FirstRefusedNode(FindKeyboardNodes("/sys", "/dev"), OpenForReadWrite)) {
            return FormatWithText(Text(kTextNoAccess), Utf16FromUtf8(refused->deviceFile.string()));
        }
    }
    return Text(kTextNoKeyboard);
}

}  // namespace tessarin::cli
