/*
 * Pins down the text helpers: conversion between UTF-8 and UTF-16, and filling one placeholder in
 * a message format.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace tessarin {
namespace {

TEST(Utf, RoundTripsAcrossPlanes) {
    const std::string utf8 = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB9";  // A, e-acute, CJK, emoji
    std::u16string utf16 = Utf16FromUtf8(utf8);
    // The last character, U+1F3B9, needs a surrogate pair: less 0x10000 it is 0xF3B9, whose upper
    // ten bits 0x3C give 0xD83C and lower ten bits 0x3B9 give 0xDFB9.
    EXPECT_EQ(utf16, (std::u16string{u'A', 0x00E9, 0x4E2D, 0xD83C, 0xDFB9}));
    EXPECT_EQ(Utf8FromUtf16(utf16), utf8);
}

TEST(Utf, ReplacesBrokenSequences) {
    // Truncated sequence, overlong encoding, encoded surrogate, lone surrogate.
    EXPECT_EQ(Utf16FromUtf8("a\xE4\xB8"), (std::u16string{u'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));
    // These bytes would decode to U+D800; each of the three is replaced on its own.
    EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), (std::u16string{0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf8FromUtf16(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
}

TEST(Format, ReplacesOnlyTheFirstMatchingPlaceholder) {
    struct Case {
        std::u16string format;
        std::u16string expected;
    };
    // The width in %04d is accepted but not applied: 100 comes out as "100", not "0100".
    const Case cases[] = {
        {u"Unknown key %d", u"Unknown key 100"},
        {u"Key %04d of %d", u"Key 100 of %d"},
        {u"100%% sure: %d", u"100% sure: 100"},
        {u"%s %n %x %d", u"%s %n %x 100"},  // other conversions stay as text
        {u"no placeholder", u"no placeholder"},
        {u"trailing %", u"trailing %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWithNumber(c.format, 100), c.expected) << Utf8FromUtf16(c.format);
    }
    // The inserted path contains %d itself, and it must come through unchanged.
    EXPECT_EQ(FormatWithText(u"Cannot read %s (%d).", u"/tmp/a%d.fwc"),
              u"Cannot read /tmp/a%d.fwc (%d).");
}

}  // namespace
}  // namespace tessarin
