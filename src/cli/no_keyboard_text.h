#pragma once

#include <string>

namespace tessarin::cli {

// What the tool says when no keyboard can be used. On the USB bus (TESSARIN_DEVICE empty or
// "hidraw") a keyboard node that this user may not open is named, with the way to the doctor.
std::u16string NoKeyboardText();

}  // namespace tessarin::cli
