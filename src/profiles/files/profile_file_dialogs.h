#pragma once

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace tessarin {

// The open and save dialogs for profile files (".fwc", or any file). A save dialog asks before
// overwriting. Nothing when the user cancels. Tests put in their own choice.
struct ProfileFileDialogs {
    using Choose = std::function<std::optional<std::filesystem::path>(
        QWidget* owner, const std::filesystem::path& startName)>;
    Choose open;
    Choose save;
};

// QFileDialog for both.
ProfileFileDialogs SystemProfileFileDialogs();

}  // namespace tessarin
