/*
 * Runs the INI reader and writer on small texts and compares the results with exact strings. Each
 * lookup goes through Find, which asks both the direct scan and IniIndex and fails if they differ,
 * so the reading tests hold for the two together. The writing tests compare the whole text that
 * WithIniValue returns, then read the added value back through the same Find.
 */
#include "formats/ini/ini_text.h"

#include <gtest/gtest.h>

#include "formats/ini/ini_index.h"

#include <optional>
#include <string>

namespace tessarin {
namespace {

// Copies the viewed text into a string of its own and keeps "no value" apart from an empty value,
// a difference the tests rely on.
std::optional<std::string> AsText(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The value, checked to be the same from the scan and from the index of the content.
std::optional<std::string> Find(std::string_view content, std::string_view section,
                                std::string_view key) {
    const std::optional<std::string> scanned = AsText(FindIniValue(content, section, key));
    // The index is a temporary that lives to the end of this statement, so its answer is turned
    // into a string within it.
    EXPECT_EQ(AsText(IniIndex(content).Find(section, key)), scanned) << section << "/" << key;
    return scanned;
}

TEST(FindIniValue, MatchesNamesWithoutRegardToCaseOrSurroundingSpace) {
    // The text mixes line ends on purpose: CRLF, a lone CR after "[ light ]" and a last LF. If the
    // lone CR did not end its line, "usb" would not be found under that section. The byte order
    // mark must likewise not hide the first header.
    const std::string content =
        "\xEF\xBB\xBF[Text]\r\n"
        "  Main_Caption  =  Hello world  \r\n"
        "Empty=\r\n"
        "Quoted=\" (key: \"\r\n"
        "Single='x'\r\n"
        "Half=\"x\r\n"
        "Eq=a=b\r\n"
        "no equals sign\r\n"
        "[ light ]\r"
        "usb=Report rate\n";
    struct Case {
        std::string_view section;
        std::string_view key;
        std::optional<std::string> expected;
    };
    // One pair of matching quotes is taken off and the spaces inside it stay, so Quoted gives "
    // (key: " with its leading space. Half has no closing quote and keeps the one it has. Eq
    // splits at the first equals sign, giving "a=b".
    const Case cases[] = {
        {"TEXT", "MAIN_CAPTION", "Hello world"},
        {" text ", " main_caption ", "Hello world"},
        {"TEXT", "EMPTY", ""},
        {"TEXT", "Quoted", " (key: "},
        {"TEXT", "Single", "x"},
        {"TEXT", "Half", "\"x"},
        {"TEXT", "Eq", "a=b"},
        {"TEXT", "no equals sign", std::nullopt},
        {"TEXT", "Missing", std::nullopt},
        {"LIGHT", "Usb", "Report rate"},
        {"LIGHT", "MAIN_CAPTION", std::nullopt},
        {"MODE", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(content, c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
}

// "[a]" repeats section A in another case, so its lines are not merged in: "late" stands only
// there and is not found.
TEST(FindIniValue, FirstSectionAndFirstKeyCount) {
    const std::string content =
        "key=outside\n[A]\nkey=first\nKEY=second\n[B]\nother=1\n[a]\nkey=third\nlate=1\n";
    EXPECT_EQ(Find(content, "A", "key"), "first");
    EXPECT_EQ(Find(content, "A", "late"), std::nullopt);
    EXPECT_EQ(Find(content, "B", "key"), std::nullopt);
    EXPECT_EQ(Find("", "A", "key"), std::nullopt);
}

// A header's name runs to the last closing bracket of the line, so "[ B ] trailing ] " names "B ]
// trailing" and the later "[b]" is a separate section. Without a closing bracket the rest of the
// line is the name, as for "[C".
TEST(FindIniValue, OddLinesReadTheSameWayEverywhere) {
    const std::string content =
        "[x=y]\n=empty name\nk=in x=y\n"
        "[ B ] trailing ] \nk = b \n\n[b]\nk=late\n"
        "  [C\nk=c\n[]\nk=unnamed\n";
    EXPECT_EQ(Find(content, "x=y", "k"), "in x=y");
    EXPECT_EQ(Find(content, "x=y", ""), "empty name");
    EXPECT_EQ(Find(content, "B ] trailing", "K"), "b");
    EXPECT_EQ(Find(content, "b", "k"), "late");
    EXPECT_EQ(Find(content, "C", "k"), "c");
    EXPECT_EQ(Find(content, "", "k"), "unnamed");
    EXPECT_EQ(Find(content, "x", "y]"), std::nullopt);
}

// The key keeps the file's spelling, "dengcheck", not the caller's "DengCheck"; the spaces around
// the key and value go.
TEST(WithIniValue, ReplacesTheKeyAndKeepsEveryOtherByte) {
    const std::string content =
        "\xEF\xBB\xBF; comment\r\n[KEYCOLOR]\r\n  dengcheck = 0 \r\nOther=x\r\n\r\n[NEXT]\r\nk=v";
    EXPECT_EQ(WithIniValue(content, "keycolor", "DengCheck", "1"),
              "\xEF\xBB\xBF; comment\r\n[KEYCOLOR]\r\ndengcheck=1\r\nOther=x\r\n\r\n[NEXT]\r\nk=v");
}

TEST(WithIniValue, AddsMissingKeysAndSections) {
    struct Case {
        std::string content;
        std::string expected;
    };
    // A new key goes before the blank line that closes its section and takes the CRLF of the text
    // around it. A last line without an end gets one first, so "[S]\na=1" does not become
    // "a=1k=v".
    const Case cases[] = {
        {"", "[S]\nk=v\n"},
        {"[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n", "[S]\r\na=1\r\nk=v\r\n\r\n[T]\r\nb=2\r\n"},
        {"[S]", "[S]\nk=v\n"},
        {"[S]\na=1", "[S]\na=1\nk=v\n"},
        {"[T]\nb=2", "[T]\nb=2\n[S]\nk=v\n"},
        {"x=1\n", "x=1\n[S]\nk=v\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithIniValue(c.content, "S", "k", "v"), c.expected) << c.content;
        auto written = WithIniValue(c.content, "S", "k", "v");
        ASSERT_TRUE(written);
        EXPECT_EQ(Find(*written, "S", "k"), "v");
    }
}

TEST(WithIniValue, RefusesWhatAnIniLineCannotHold) {
    EXPECT_FALSE(WithIniValue("", "S", "k", "two\nlines"));
    // Written out, this would be "a=b=v" and read back as key "a" with value "b=v".
    EXPECT_FALSE(WithIniValue("", "S", "a=b", "v"));
    EXPECT_FALSE(WithIniValue("", "S", "[k", "v"));
    EXPECT_FALSE(WithIniValue("", "S", "  ", "v"));
    EXPECT_FALSE(WithIniValue("", "S]", "k", "v"));
    EXPECT_FALSE(WithIniValue("", "S\r", "k", "v"));
}

}  // namespace
}  // namespace tessarin
