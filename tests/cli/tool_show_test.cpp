/*
 * Compares the whole output of the show command with lines built from the language files. The
 * helpers look up each phrase the way the tool is expected to, with an English fallback, and the
 * test joins them with key names into one list. Wording can therefore change in the language files
 * without breaking the test, while order, indentation and punctuation stay fixed.
 */
#include <gmock/gmock.h>

#include "common/text.h"
#include "model/keys/key_identity.h"
#include "model/keys/media_table.h"
#include "presentation/language/language.h"
#include "profile_file_bytes.h"
#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

class ToolShowTest : public ToolTest {};

// A lookup that yields "#Error" is replaced by the English text given by the caller, so the
// expected lines still hold when the language file has no such key.
std::string Text(std::string_view key, std::string_view english) {
    const std::string text = Utf8FromUtf16(GetLangText(key, 0));
    return text == "#Error" ? std::string(english) : text;
}

// A text whose one "%s" is filled with `value`.
std::string Filled(std::string_view key, std::string_view english, const std::string& value) {
    // Only the first "%s" is filled; a text without one comes back unchanged and the value is
    // dropped.
    std::string text = Text(key, english);
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

std::string Name(KeyId id) {
    return Utf8FromUtf16(KeyName(id));
}

TEST_F(ToolShowTest, TellsEveryChangedKeyAndEveryMacroInWords) {
    WriteBytes(Path("rich.fwc"), RichProfile().Build());
    const ToolRun run = Run({"show", "rich.fwc"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::string set = Text("KEY_PROMPT_SET", ": assigned");
    const std::string close = ")";
    // The lines stand in output order, and only changed keys appear. Line breaks and quotes inside
    // a typed text are expected as escapes, which keeps each key on one line. A launch entry with
    // an empty program is still listed, as "". Macro 2 comes before macro 1, so the list is not
    // sorted by number, and a macro without actions has just its heading.
    const std::vector<std::string> expected = {
        Text("PROFILE_1", "Profile 1"),
        "  " + Name(KeyIdFromSlot(1)) + set + Text("KEY_PROMPT_SINGLE", " (key: ") + Name(0x1E) +
            close,
        "  " + Name(KeyIdFromSlot(2)) + set +
            Filled("CLI_KEY_LAUNCH", " (program: %s)", "\"/usr/bin/gnome-calculator\""),
        "  " + Name(KeyIdFromSlot(3)) + set + Text("CLI_KEY_DISABLED", " (disabled)"),
        "  G1 (bank A)" + set + Text("KEY_PROMPT_MACRO", " (macro: ") + "Macro \u00fc" + close,
        Text("PROFILE_2", "Profile 2"),
        "  " + Name(KeyIdFromSlot(4)) + set +
            Filled("CLI_KEY_TEXT", " (text: %s)",
                   "\"Gr\u00fc\u00dfe\\n\\\"quoted\\\" \U0001F600\""),
        "  " + Name(KeyIdFromSlot(5)) + set + Text("KEY_PROMPT_MEDIA", " (multimedia: ") +
            Name(MediaTable()[3].keyId) + close,
        "  " + Name(KeyIdFromSlot(6)) + set + Text("KEY_PROMPT_FUNCTION", " (function: ") +
            Text("FUNC_KEY_DESC11", "function 11") + close,
        "  " + Name(KeyIdFromSlot(7)) + set + Text("CLI_KEY_STOP_MACRO", " (stop the macro)"),
        Text("PROFILE_3", "Profile 3"),
        "  " + Name(KeyIdFromSlot(30)) + set + Filled("CLI_KEY_LAUNCH", " (program: %s)", "\"\""),
        "  G1 (bank B)" + set + Text("KEY_PROMPT_MACRO", " (macro: ") + "Second\uFFFD" + close,
        Text("PROFILE_MACRO", "Macros"),
        "  2 \"Macro \u00fc\": loop count 3, Repeating until key down again, 3 actions",
        "    1. " + Name(0x1E) + " press, 10 ms",
        "    2. " + Name(0x1E) + " release, 20 ms",
        "    3. " + Name(0x171) + " press, 0 ms",
        "  1 \"Second\uFFFD\": loop count 255, Play macro once, 0 actions",
    };
    // Comparing whole vectors also catches lines that are extra, missing or out of order.
    EXPECT_EQ(Lines(run.out), expected);
}

}  // namespace
}  // namespace tessarin::testing
