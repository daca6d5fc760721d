/*
 * Checks the layout of JsonWriter against an exact text, then its strings by reading them back
 * with ParseJson. Each document gets a fresh writer, and Finish returns it with a closing newline.
 * The round trip depends on the reader too, so a failure may come from either side.
 */
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include "cli/json_reader.h"

namespace tessarin::cli {
namespace {

TEST(JsonWriter, IndentsAndKeepsOneLineContainersOnOneLine) {
    JsonWriter w;
    w.BeginObject();
    w.Key("a");
    w.Unsigned(1);
    w.Key("list");
    w.BeginArray();
    // The argument keeps this object on one line, and the array opened inside it follows without
    // asking.
    w.BeginObject(true);
    w.Key("x");
    w.Unsigned(2);
    w.Key("y");
    w.BeginArray();
    w.Unsigned(3);
    w.EndArray();
    w.EndObject();
    w.EndArray();
    w.Key("none");
    w.Null();
    w.Key("empty");
    w.BeginArray();
    w.EndArray();
    w.EndObject();
    EXPECT_EQ(w.Finish(),
              "{\n"
              "  \"a\": 1,\n"
              "  \"list\": [\n"
              "    {\"x\": 2, \"y\": [3]}\n"
              "  ],\n"
              "  \"none\": null,\n"
              "  \"empty\": []\n"
              "}\n");
}

TEST(JsonWriter, StringsReadBackUnitForUnit) {
    // A low surrogate before a high one is no pair, so both units must come back as they were.
    const std::u16string texts[] = {
        u"plain",
        u"quote \" backslash \\ slash / controls \n\r\t\b\x01\x1F",
        u"\u00e9\u4e2d \U0001F600",
        std::u16string(u"lone \xD800 high, lone \xDC00 low, reversed \xDC00\xD800"),
        std::u16string(1, char16_t{0xFFFF}),
    };
    for (const std::u16string& text : texts) {
        JsonWriter w;
        w.String(text);
        const std::string json = w.Finish();
        JsonValue value;
        std::string error;
        ASSERT_TRUE(ParseJson(json, value, error)) << json << error;
        ASSERT_NE(value.AsString(), nullptr);
        EXPECT_EQ(*value.AsString(), text) << json;
    }
    JsonWriter w;
    w.String(u"\U0001F600\n");
    // Non-ASCII text is written as UTF-8, not as escapes; only the newline inside the string is
    // escaped.
    EXPECT_EQ(w.Finish(), "\"\xF0\x9F\x98\x80\\n\"\n");
}

}  // namespace
}  // namespace tessarin::cli
