/*
 * Checks a keyboard against the loaded model by building two images of the same shape and
 * comparing them. The expected image is encoded from a download copy of the model; its profile
 * list and macro area size then decide what is read from the keyboard. A failure to build or read
 * an image ends the check before any comparison. Differences are gathered into one text and
 * printed together with the summary.
 */
#include "cli/keyboard_verify.h"

#include <algorithm>
#include <mutex>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_failure_text.h"
#include "cli/transfer_watch.h"
#include "cli/verify_differences.h"
#include "cli/verify_texts.h"
#include "common/text.h"
#include "device/commands/chunked_commands.h"
#include "device/device_state.h"
#include "device/download/default_key_table.h"
#include "device/download/download_copy.h"
#include "device/download/macro_area_form.h"
#include "device/download/profile_key_tables.h"
#include "device/transport/transfer_result.h"

namespace tessarin::cli {
namespace {

// As the download bounds it: the area's size field has 16 bits.
std::size_t MacroCapacity() {
    // A negative capacity counts as 0, and 70000 is cut to 65535.
    const auto capacity =
        static_cast<std::size_t>(std::max(0, GetDeviceState().macroCapacity.load()));
    return std::min<std::size_t>(capacity, 0xFFFF);
}

// What a download of the model writes, encoded as the download encodes it.
std::optional<KeyboardImage> ImageOfModel(bool allProfiles) {
    // Both locks are held until the image is complete, so the model lock is taken first and
    // neither is released between taking the copy and encoding it. They are free again before the
    // keyboard is read.
    std::scoped_lock modelLock(ModelLock());
    std::scoped_lock downloadLock(DownloadLock());
    if (!TakeDownloadCopy()) {
        return std::nullopt;
    }
    const DownloadCopy& copy = CurrentDownloadCopy();
    KeyboardImage image;
    for (const ProfileKeyTable& table : BuildProfileKeyTables(copy, allProfiles)) {
        // The profile number indexes keyTables, so a table outside 0 to kProfileCount - 1 is left
        // out. The profiles list thus holds only valid indexes, which ReadKeyboardImage relies on.
        if (table.profile >= 0 && table.profile < static_cast<int>(kProfileCount)) {
            image.profiles.push_back(table.profile);
            image.keyTables[static_cast<std::size_t>(table.profile)] = table.bytes;
        }
    }
    const auto form = ChooseMacroAreaForm(MacroAreaSizes(copy.macros), MacroCapacity());
    // When no form is chosen, macroArea stays empty and the keyboard's macro area is not read
    // either.
    if (form) {
        std::vector<std::uint8_t> area(form->size);
        if (!EncodeMacroArea(copy.macros, area, form->withNames)) {
            return std::nullopt;
        }
        image.macroArea = std::move(area);
    }
    return image;
}

// The keyboard's bytes in the places `file` names.
std::optional<KeyboardImage> ReadKeyboardImage(const KeyboardImage& file) {
    KeyboardImage held;
    held.profiles = file.profiles;
    for (const int profile : file.profiles) {
        if (ReadKeyTable(held.keyTables[static_cast<std::size_t>(profile)], profile) !=
            kResultSuccess) {
            return std::nullopt;
        }
    }
    if (file.macroArea) {
        // The buffer takes the size of the expected area, so only as many bytes are read as the
        // model would write.
        std::vector<std::uint8_t> area(file.macroArea->size());
        if (ReadMacroArea(area) != kResultSuccess) {
            return std::nullopt;
        }
        held.macroArea = std::move(area);
    }
    return held;
}

}  // namespace

int VerifyKeyboard(const std::string& file, bool allProfiles) {
    const std::optional<KeyboardImage> expected = ImageOfModel(allProfiles);
    if (!expected) {
        return FailWithError(FormatWithText(Text(kTextFileNotRead), Utf16FromUtf8(file)));
    }
    // Cleared just before the reads, after the image is built, so that the tally starts afresh for
    // them.
    ResetTransferTally();
    const std::optional<KeyboardImage> held = ReadKeyboardImage(*expected);
    if (!held) {
        // A failure without a text of its own is reported as no answer.
        return FailWithError(TransferFailureText().value_or(Text(kTextNoAnswer)));
    }
    const std::vector<std::u16string> lines =
        DescribeDifferences(*expected, *held, CurrentDefaultKeyTable());
    std::u16string text;
    for (const std::u16string& line : lines) {
        text += line + u"\n";
    }
    const std::u16string name = Utf16FromUtf8(file);
    text += lines.empty() ? FillIn(Text(kTextVerifySame), {name})
                          : FillIn(Text(kTextVerifyDifferent),
                                   {name, Utf16FromUtf8(std::to_string(lines.size()))});
    PrintOut(Utf8FromUtf16(text + u"\n"));
    // A difference gives the same exit code as a failed read; the summary on standard output tells
    // them apart.
    return lines.empty() ? kExitOk : kExitFailure;
}

}  // namespace tessarin::cli
