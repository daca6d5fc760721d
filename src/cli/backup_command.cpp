/*
 * Defines the backup command, which exports the keyboard into a file. The path is checked before
 * the link is opened, and the export itself tells only success or failure. The reason for a
 * failure is therefore found by exclusion: when the transfer tally shows no trouble, the file is
 * named as the cause.
 */
#include <filesystem>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_failure_text.h"
#include "cli/device_texts.h"
#include "cli/keyboard_link.h"
#include "cli/transfer_watch.h"
#include "common/text.h"
#include "device/export/keyboard_export.h"

namespace tessarin::cli {
namespace {

int CannotWrite(const std::string& file) {
    // The language texts are UTF-16, so the name is converted for the formatting and the result is
    // converted back for the console.
    PrintError(Utf8FromUtf16(FormatWithText(Text(kTextFileNotWritten), Utf16FromUtf8(file))));
    return kExitFailure;
}

// A file that cannot be written at all is told before the keyboard is asked.
bool CanBeWritten(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path parent = file.parent_path();
    // For "out.bin" the parent is empty and stands for the current folder; "gone/out.bin" is
    // refused when there is no such folder. Permissions are not looked at here and show at the
    // write.
    return !std::filesystem::is_directory(file, error) &&
           (parent.empty() || std::filesystem::is_directory(parent, error));
}

int RunBackup(const CommandInvocation& invocation) {
    const std::string& file = invocation.arguments[0];
    if (!CanBeWritten(file)) {
        return CannotWrite(file);
    }
    KeyboardLink link;
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    // The tally is shared, so it is cleared after the link is open; reports sent earlier would
    // otherwise count towards the reason.
    ResetTransferTally();
    if (ExportKeyboardToFile(file)) {
        return kExitOk;
    }
    // Asked before the file is blamed, since a broken transfer also makes the export fail.
    if (const auto reason = TransferFailureText()) {
        PrintError(Utf8FromUtf16(*reason));
        return kExitFailure;
    }
    return CannotWrite(file);
}

}  // namespace

extern const Command kBackupCommand = {
    .name = "backup",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Save the keyboard's keys and macros to a profile file.",
    .description =
        "Reads the key tables of the keyboard's three profiles and its macro area and\n"
        "writes them to FILE as a profile file ('tessarinctl restore' writes it back).\n"
        "The file has no program launches or texts (the keyboard does not keep them),\n"
        "and its macros are numbered 1, 2, ... in the keyboard's order. An existing FILE\n"
        "is replaced only once everything has been read.\n\n"
        "Exit status: 0 success; 1 no keyboard, the keyboard did not answer or refused,\n"
        "or FILE cannot be written (the reason on standard error); 2 a wrong argument.\n",
    .run = RunBackup,
};

}  // namespace tessarin::cli
