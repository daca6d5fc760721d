/*
 * Carries a profile file to the keyboard in two steps: LoadModelFromProfileFile makes it the
 * model, then DownloadModel sends that model. Both return an exit code, and the second must not
 * follow a failed first.
 */
#include "cli/profile_download.h"

#include <mutex>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_failure_text.h"
#include "cli/device_texts.h"
#include "cli/profile_argument.h"
#include "cli/stderr_message_sink.h"
#include "cli/transfer_watch.h"
#include "common/text.h"
#include "device/commands/active_profile.h"
#include "device/download/download_profiles.h"
#include "model/profile/profile_file.h"

namespace tessarin::cli {
namespace {

constexpr std::string_view kMacroTooLongKey = "EXTRA_MACRO_TOO_LONG";

}  // namespace

int LoadModelFromProfileFile(const std::string& file) {
    if (const int code = CheckProfileArgument(file); code != kExitOk) {
        return code;
    }
    std::lock_guard lock(ModelLock());
    // The old model is released before the new one is read, so a failed load does not bring it
    // back. The lock spans both calls to hide the gap between them.
    FreeModel();
    if (!LoadProfileFile(file)) {
        return FailWithError(FormatWithText(Text(kTextFileNotRead), Utf16FromUtf8(file)));
    }
    return kExitOk;
}

int DownloadModel(bool allProfiles) {
    // Writing all three profiles does not depend on which is active; writing one does.
    if (!allProfiles && GetActiveProfile() < 0) {
        return FailWithError(Text(kTextProfileUnknown));
    }
    const StderrMessageSink& sink = ToolMessageSink();
    const std::size_t messagesBefore = sink.ShownCount();
    ResetTransferTally();
    if (DownloadProfiles(allProfiles) == 1) {
        return kExitOk;
    }
    // The download has told it already.
    if (sink.ShownCount() != messagesBefore && sink.LastKey() == kMacroTooLongKey) {
        return kExitFailure;
    }
    const std::u16string reason = TransferFailureText().value_or(Text(kTextDownloadFailed));
    if (!LastDownloadLeftPartialWrite()) {
        return FailWithError(reason);
    }
    // The reason goes first, then the warning that the keyboard took part of the writes.
    PrintError(Utf8FromUtf16(reason));
    return FailWithError(Text(kTextDownloadPartial));
}

}  // namespace tessarin::cli
