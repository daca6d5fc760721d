#include "device/download/download_profiles.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/message_sink.h"
#include "device/commands/chunked_commands.h"
#include "device/commands/session_commands.h"
#include "device/device_state.h"
#include "device/download/download_copy.h"
#include "device/download/macro_area_form.h"
#include "device/download/profile_key_tables.h"
#include "device/transport/transfer_result.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr std::string_view kMacroTooLong = "EXTRA_MACRO_TOO_LONG";
constexpr std::string_view kNamesDropped = "EXTRA_PROFILE_SPACE_TIGHT";

void Tell(std::string_view key) {
    ShowMessage(
        {.key = key, .text = LangText(key), .buttons = MessageButtons::Ok, .keepOnTop = true});
}

// The area's size field is 16 bits, so no area is larger whatever the keyboard tells.
constexpr std::size_t kLargestAreaSize = 0xFFFF;

std::size_t MacroCapacity() {
    const auto capacity =
        static_cast<std::size_t>(std::max(0, GetDeviceState().macroCapacity.load()));
    return std::min(capacity, kLargestAreaSize);
}

// The results of BeginSession, WriteMacroArea and EndSession do not decide anything; the last
// key table write decides the download.
int WriteToKeyboard(std::span<const std::uint8_t> area, std::span<const ProfileKeyTable> tables) {
    DeviceSession session;
    WriteMacroArea(area);
    int last = kResultNoKeyboard;
    for (const ProfileKeyTable& table : tables) {
        last = WriteKeyTable(table.bytes, table.profile);
    }
    session.End();
    return last;
}

int Download(bool allProfiles) {
    std::scoped_lock modelLock(ModelLock());
    std::scoped_lock downloadLock(DownloadLock());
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
    std::vector<std::uint8_t> area(form->size);
    if (!EncodeMacroArea(copy.macros, area, form->withNames)) {
        return 0;
    }
    const std::vector<ProfileKeyTable> tables = BuildProfileKeyTables(copy, allProfiles);
    const int last = WriteToKeyboard(area, tables);
    if (!form->withNames) {
        Tell(kNamesDropped);
    }
    return last == kResultSuccess ? 1 : 0;
}

}  // namespace

int DownloadProfiles(bool allProfiles) {
    try {
        return Download(allProfiles);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace tessarin
