/*
 * Reads and toggles a two-state setting kept as text in the application profile.
 */
#include "mainwindow/main_window/flip_setting.h"

#include <cstddef>

#include "shell/settings/application_profile.h"

namespace tessarin {
namespace {

constexpr std::u16string_view kFlipName = u"Flip";

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

}  // namespace

int FlipFromText(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    // Looks for a nonzero digit and stops at the first other character. The number is never
    // computed, so long input cannot overflow: "-07x" gives 1, while "00", "x7" and empty text
    // give 0.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (text[i] != u'0') {
            return 1;
        }
    }
    return 0;
}

int ReadFlipSetting() {
    return FlipFromText(ReadProfileString(kProfilesSection, kFlipName, u"0"));
}

int ToggleFlipSetting() {
    const int flip = 1 - ReadFlipSetting();
    WriteProfileString(kProfilesSection, kFlipName, flip != 0 ? u"1" : u"0");
    return flip;
}

}  // namespace tessarin
