/*
 * Runs a modal QFileDialog and returns the chosen path, or nothing. Both functions from
 * SystemProfileFileDialogs go through Run and differ only in the accept mode. The start name
 * serves twice: its folder part sets the directory and its last part is preselected.
 */
#include "profiles/files/profile_file_dialogs.h"

#include <QFileDialog>

namespace tessarin {
namespace {

const QString kFilter = QStringLiteral("(*.fwc) (*.fwc);;(*.*) (*)");

std::optional<std::filesystem::path> Run(QWidget* owner, const std::filesystem::path& startName,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists, while saving must accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(kFilter);
    // A name typed without an extension gets this one: "mine" becomes "mine.fwc".
    dialog.setDefaultSuffix(QStringLiteral("fwc"));
    dialog.setOption(QFileDialog::ReadOnly, false);
    const std::filesystem::path folder = startName.parent_path();
    if (!folder.empty()) {
        dialog.setDirectory(QString::fromStdString(folder.string()));
    }
    const std::string name = startName.filename().string();
    if (!name.empty() && name.find('*') == std::string::npos) {
        dialog.selectFile(QString::fromStdString(name));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace

ProfileFileDialogs SystemProfileFileDialogs() {
    return {.open =
                [](QWidget* owner, const std::filesystem::path& start) {
                    return Run(owner, start, QFileDialog::AcceptOpen);
                },
            .save =
                [](QWidget* owner, const std::filesystem::path& start) {
                    return Run(owner, start, QFileDialog::AcceptSave);
                }};
}

}  // namespace tessarin
