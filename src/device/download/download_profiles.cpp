/*
 * Writes the model's macros and key tables to the keyboard. Download holds the model lock and then
 * the download lock throughout, takes a snapshot, chooses a macro area form that fits, encodes
 * everything in memory and only then opens a session. The macro area goes first, the key tables
 * follow, and the outcome decides what is remembered about the macro order on the keyboard. The
 * public calls return 1 only for a complete write.
 */
#include "device/download/download_profiles.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/message_sink.h"
#include "device/commands/active_profile.h"
#include "device/commands/chunked_commands.h"
#include "device/commands/session_commands.h"
#include "device/device_state.h"
#include "device/download/download_copy.h"
#include "device/download/keyboard_macro_order.h"
#include "device/download/macro_area_form.h"
#include "device/download/profile_key_tables.h"
#include "device/transport/transfer_result.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr std::string_view kMacroTooLong = "EXTRA_MACRO_TOO_LONG";
constexpr std::string_view kNamesDropped = "EXTRA_PROFILE_SPACE_TIGHT";

std::atomic<bool> lastLeftPartialWrite{false};

void Tell(std::string_view key) {
    ShowMessage(
        {.key = key, .text = LangText(key), .buttons = MessageButtons::Ok, .keepOnTop = true});
}

// The area's size field is 16 bits, so no area is larger whatever the keyboard tells.
constexpr std::size_t kLargestAreaSize = 0xFFFF;

// A negative capacity counts as 0 and anything above 65535 is cut to 65535.
std::size_t MacroCapacity() {
    const auto capacity =
        static_cast<std::size_t>(std::max(0, GetDeviceState().macroCapacity.load()));
    return std::min(capacity, kLargestAreaSize);
}

bool IsProfileOfKeyboard(int profile) {
    return profile >= 0 && static_cast<std::size_t>(profile) < kProfileCount;
}

// The list must grow with kProfileCount: a missing entry would be filled with 0 and profile 0
// would be written twice.
constexpr std::array<int, kProfileCount> kEveryProfile{0, 1, 2};

enum class WriteOutcome {
    NotBegun,  // the keyboard took nothing
    Partial,
    Complete,
};

WriteOutcome WriteToKeyboard(std::span<const std::uint8_t> area,
                             std::span<const ProfileKeyTable> tables) {
    DeviceSession session;
    // The session object still sends the end command when this returns, which releases the hold
    // that BeginSession took despite its failure.
    if (session.beginResult() != kResultSuccess) {
        return WriteOutcome::NotBegun;
    }
    // No key table is sent after this failure, since the tables are built for the new macros. The
    // result is Partial even if the very first chunk failed, because it is not known how much the
    // keyboard took.
    if (WriteMacroArea(area) != kResultSuccess) {
        session.End();
        return WriteOutcome::Partial;
    }
    bool allTaken = true;
    for (const ProfileKeyTable& table : tables) {
        // The write stands left of && so that it runs even after an earlier table failed; the
        // other way round, one failure would skip the remaining tables.
        allTaken = WriteKeyTable(table.bytes, table.profile) == kResultSuccess && allTaken;
    }
    // End is called first for the same reason, and a failed end command turns an otherwise full
    // write into Partial.
    allTaken = session.End() == kResultSuccess && allTaken;
    return allTaken ? WriteOutcome::Complete : WriteOutcome::Partial;
}

// One profile, unless its macro area would move macros the keyboard's other profiles play.
std::vector<int> ProfilesToWrite(std::optional<int> profile, std::span<const MacroBlock> macros) {
    // All profiles share one macro area, which is rewritten in full each time. The single table is
    // therefore enough only while the keyboard's known macro order agrees with the new one;
    // otherwise a request for profile 1 writes 0, 1 and 2.
    if (profile && OneKeyTableKeepsMacros(CurrentKeyboardMacroOrder(), macros)) {
        return {*profile};
    }
    return {kEveryProfile.begin(), kEveryProfile.end()};
}

// NotBegun leaves the remembered macro order alone, as the keyboard still holds what it held
// before. Partial marks it dirty, so that later downloads do not rely on it.
void NoteOutcome(WriteOutcome outcome, std::span<const MacroBlock> written) {
    lastLeftPartialWrite = outcome == WriteOutcome::Partial;
    if (outcome == WriteOutcome::Complete) {
        SetKeyboardMacroOrder(written);
    } else if (outcome == WriteOutcome::Partial) {
        MarkKeyboardMacroOrderDirty();
    }
}

// `profile`: the one profile whose key table is asked for; nothing for all three.
int Download(std::optional<int> profile) {
    std::scoped_lock modelLock(ModelLock());
    std::scoped_lock downloadLock(DownloadLock());
    // Cleared before the first early return, so a download that stops before writing does not
    // report the partial write of an earlier one.
    lastLeftPartialWrite = false;
    if (!TakeDownloadCopy()) {
        return 0;
    }
    const DownloadCopy& copy = CurrentDownloadCopy();
    const std::optional<MacroAreaForm> form =
        ChooseMacroAreaForm(MacroAreaSizes(copy.macros), MacroCapacity());
    if (!form) {
        Tell(kMacroTooLong);
        return 0;
    }
    // The macro area alone would leave the keys playing from an area they were not written for.
    if (profile && !IsProfileOfKeyboard(*profile)) {
        // A GetActiveProfile result of -1 also ends here, with nothing sent for the download.
        return 0;
    }
    std::vector<std::uint8_t> area(form->size);
    if (!EncodeMacroArea(copy.macros, area, form->withNames)) {
        return 0;
    }
    // The tables are built before the session opens, so other threads' transfers are held up only
    // for the writing itself.
    const std::vector<ProfileKeyTable> tables =
        BuildProfileKeyTables(copy, ProfilesToWrite(profile, copy.macros));
    const WriteOutcome outcome = WriteToKeyboard(area, tables);
    NoteOutcome(outcome, copy.macros);
    if (!form->withNames) {
        Tell(kNamesDropped);
    }
    return outcome == WriteOutcome::Complete ? 1 : 0;
}

int DownloadGuarded(std::optional<int> profile) {
    try {
        return Download(profile);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace

int DownloadProfiles(bool allProfiles) {
    // The active profile is looked up before the download takes its locks; with an empty cache
    // this sends a status read of its own.
    return DownloadGuarded(allProfiles ? std::nullopt : std::optional<int>(GetActiveProfile()));
}

int DownloadProfileTable(int profile) {
    return DownloadGuarded(profile);
}

bool LastDownloadLeftPartialWrite() {
    return lastLeftPartialWrite;
}

}  // namespace tessarin
