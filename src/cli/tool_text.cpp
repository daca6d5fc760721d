/*
 * Looks up interface texts with an English fallback, and renders text as a quoted one-line string.
 */
#include "cli/tool_text.h"

#include "presentation/language/language.h"

namespace tessarin::cli {

std::u16string TextOr(std::string_view key, std::u16string_view english) {
    std::u16string text = LangText(key);
    // The lookup answers a missing key with the text "#Error", so that exact text is the signal to
    // use the English one.
    return text == u"#Error" ? std::u16string(english) : text;
}

std::u16string Quoted(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string out = u"\"";
    for (const char16_t c : text) {
        switch (c) {
            case u'"':
                out += u"\\\"";
                break;
            case u'\\':
                out += u"\\\\";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\t':
                out += u"\\t";
                break;
            default:
                // 0x1B becomes \x1b. The test admits no value above 0x7F, so c >> 4 is at most 7
                // and stays inside kHex.
                if (c < 0x20 || c == 0x7F) {
                    out += u"\\x";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out += u"\"";
    return out;
}

}  // namespace tessarin::cli
