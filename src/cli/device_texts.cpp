/*
 * Looks a text up by its key, with its English text as the fallback.
 */
#include "cli/device_texts.h"

#include "cli/tool_text.h"

namespace tessarin::cli {

std::u16string Text(const ToolText& text) {
    return TextOr(text.key, text.english);
}

}  // namespace tessarin::cli
