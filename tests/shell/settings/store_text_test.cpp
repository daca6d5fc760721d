/*
 * Tests the text form of the settings store in both directions: ParseStoreText on lines written by
 * hand and on damaged ones, then FormatStoreText followed by ParseStoreText. Keys stand in
 * brackets, and each line below them holds a name, a type and a value, with percent escapes for
 * characters that the syntax uses itself.
 */
#include "shell/settings/store_text.h"

#include <gtest/gtest.h>

namespace tessarin {
namespace {

// Lines ending in CR LF and in LF are mixed, and both must parse. In the escaped line %20 is a
// blank, %3D an equals sign, %25 a percent sign and %0A a line feed; the last line is plain UTF-8.
TEST(StoreText, ReadsEachTypeFromBytesWrittenByHand) {
    const std::string text =
        "# comment\r\n"
        "[Software\\Vorlo]\r\n"
        "dwLanguageId=dword:00000804\r\n"
        "[Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES]\n"
        "Flip=sz:1\n"
        "%20Record%3Ddelay%25=sz:%5Bx%5D%0Ay\n"
        "\xE8\xAE\xB0\xE5\xBD\x95=sz:\xE4\xB8\xAD\n";
    std::vector<StoreEntry> entries = ParseStoreText(text);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Software\\Vorlo");
    EXPECT_EQ(entries[0].name, u"dwLanguageId");
    EXPECT_EQ(entries[0].value, StoreValue(std::uint32_t{0x0804}));
    EXPECT_EQ(entries[1].key, "Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES");
    EXPECT_EQ(entries[1].value, StoreValue(u"1"));
    EXPECT_EQ(entries[2].name, u" Record=delay%");
    EXPECT_EQ(entries[2].value, StoreValue(u"[x]\ny"));
    EXPECT_EQ(entries[3].name, u"\u8BB0\u5F55");
    EXPECT_EQ(entries[3].value, StoreValue(u"\u4E2D"));
}

TEST(StoreText, SkipsLinesItCannotRead) {
    const std::string text =
        "orphan=dword:1\n"  // before any key
        "[K]\n"
        "a=dword:123456789\n"  // nine digits
        "b=dword:12G4\n"       // not hexadecimal
        "c=qword:1\n"          // unknown type
        "d=sz:%4\n"            // broken escape
        "no separator\n"
        "e=dword:FFFFFFFF\n"
        "E=dword:1\n"  // same name, other case: the first counts
        "[broken\n"
        "f=dword:2\n";  // under an unreadable key
    std::vector<StoreEntry> entries = ParseStoreText(text);
    // Only "e" passes. A bad line costs just itself, but a bad key line also costs the values
    // below it, so that "f" does not land under [K].
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, u"e");
    EXPECT_EQ(entries[0].value, StoreValue(std::uint32_t{0xFFFFFFFF}));
    // The length is given because the text starts with a null byte, which would otherwise end it
    // at once.
    EXPECT_TRUE(ParseStoreText(std::string("\0\xFF\x01[", 4)).empty());
}

// The names and values contain what the syntax itself uses: brackets, equals and percent signs, a
// leading "#", line ends, outer blanks and empty strings.
TEST(StoreText, RoundTripsAnyNameAndValue) {
    const std::vector<StoreEntry> entries = {
        {"Software\\Vorlo", u"dwLanguageId", std::uint32_t{1033}},
        {"Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES", u" =[#%]\r\n\t ", u" x=y "},
        {"Software\\Vorlo", u"\u5F55\u5236\u5EF6\u8FDF", u"#1"},
        {"[odd]", u"", u""},
    };
    const std::string text = FormatStoreText(entries);
    std::vector<StoreEntry> parsed = ParseStoreText(text);
    ASSERT_EQ(parsed.size(), entries.size());
    // Entries come back grouped by key, in first-seen order.
    const std::size_t order[] = {0, 2, 1, 3};
    // Entry 2 shares its key with entry 0 and therefore moves ahead of entry 1.
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const StoreEntry& expected = entries[order[i]];
        EXPECT_EQ(parsed[i].key, expected.key);
        EXPECT_EQ(parsed[i].name, expected.name);
        EXPECT_EQ(parsed[i].value, expected.value);
    }
    // Numbers are written as eight hexadecimal digits: 1033 is 0x409.
    EXPECT_NE(text.find("dwLanguageId=dword:00000409\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tessarin
