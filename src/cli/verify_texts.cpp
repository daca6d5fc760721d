/*
 * Builds a message in one pass from left to right, appending values straight to the output so they
 * are not scanned again.
 */
#include "cli/verify_texts.h"

namespace tessarin::cli {

std::u16string FillIn(std::u16string_view format, std::initializer_list<std::u16string> values) {
    std::u16string text;
    const std::u16string* next = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            if (format[i + 1] == u'%') {
                text += u'%';
                ++i;
                continue;
            }
            // With no value left, the '%' is copied like other characters; surplus values are
            // dropped.
            if (format[i + 1] == u's' && next != values.end()) {
                text += *next++;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

}  // namespace tessarin::cli
