#include "editors/key_dialog/record_delay_setting.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "presentation/language/language.h"
#include "shell/settings/application_profile.h"

namespace tessarin {
namespace {

std::u16string EntryName() {
    return LangText("MACRO_ACTION_RECORD_DELAY");
}

// As C's atoi in base 10: leading white space, a sign, then digits up to the first other
// character; a leading zero is just a zero.
int DecimalValue(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = std::min(value * 10 + (text[i] - u'0'), kLimit);
    }
    return static_cast<int>(negative ? -value : std::min(value, kLimit - 1));
}

}  // namespace

int ReadRecordDelaySetting() {
    return DecimalValue(ReadProfileString(kProfilesSection, EntryName(), u"0"));
}

int StoreRecordDelaySetting(int flag) {
    const int stored = flag == 1 ? 1 : 0;
    WriteProfileString(kProfilesSection, EntryName(), stored == 1 ? u"1" : u"0");
    return stored;
}

}  // namespace tessarin
