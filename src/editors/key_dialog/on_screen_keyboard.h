#pragma once

#include <filesystem>
#include <span>

namespace tessarin {

// The on-screen keyboards of Linux desktops, in the order they are tried.
std::span<const std::filesystem::path> KnownOnScreenKeyboards();

// Starts the first of the programs that is installed, without a shell and without arguments;
// false when none of them could be started.
bool StartOnScreenKeyboard(
    std::span<const std::filesystem::path> candidates = KnownOnScreenKeyboards());

}  // namespace tessarin
