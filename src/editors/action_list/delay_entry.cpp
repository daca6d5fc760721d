/*
 * Parses a typed delay by hand: leading whitespace, one optional sign, then digits up to the first
 * other character. Text without digits counts as 0.
 */
#include "editors/action_list/delay_entry.h"

namespace tessarin {
namespace {

constexpr bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

}  // namespace

DelayEntry ReadDelayEntry(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    // Read up to the first character that is no digit; past the maximum the value stays above it.
    std::uint32_t value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + static_cast<std::uint32_t>(text[at] - u'0');
        // Holding the value at 40001 keeps the next step, at most 400019, far from 32-bit
        // overflow.
        if (value > kMaxActionDelay) {
            value = kMaxActionDelay + 1;
        }
    }
    DelayEntry entry{.accepted = true};
    // "-5" becomes 40000 with the limit told, while "-0" is a plain 0.
    if (value > kMaxActionDelay || (negative && value != 0)) {
        entry.overLimit = true;
        value = kMaxActionDelay;
    }
    // 1237 becomes 1230.
    entry.delay = value - value % 10;
    return entry;
}

}  // namespace tessarin
