/*
 * Reads and writes the record delay flag in the application profile.
 */
#include "editors/key_dialog/record_delay_setting.h"

#include <string>
#include <string_view>

#include "common/text.h"
#include "presentation/language/language.h"
#include "shell/settings/application_profile.h"

namespace tessarin {
namespace {

// The name follows the language, so each language text has its own stored flag, and one not yet
// stored reads as 0.
std::u16string EntryName() {
    return LangText("MACRO_ACTION_RECORD_DELAY");
}

}  // namespace

int ReadRecordDelaySetting() {
    return LeadingDecimal(ReadProfileString(kProfilesSection, EntryName(), u"0"));
}

int StoreRecordDelaySetting(int flag) {
    const int stored = flag == 1 ? 1 : 0;
    WriteProfileString(kProfilesSection, EntryName(), stored == 1 ? u"1" : u"0");
    return stored;
}

}  // namespace tessarin
