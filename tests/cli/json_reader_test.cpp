/*
 * Feeds short documents to ParseJson and checks what it accepts and how it words its refusals.
 * Parsed expects success and hands back the value, ErrorOf expects failure and hands back the
 * message, and StringOf builds on Parsed. Their checks are non-fatal: a failed one is recorded and
 * the test goes on with whatever the parser left. Positions in the messages count lines and
 * columns from 1.
 */
#include "cli/json_reader.h"

#include <gmock/gmock.h>

namespace tessarin::cli {
namespace {

using ::testing::HasSubstr;

JsonValue Parsed(std::string_view text) {
    JsonValue value;
    std::string error;
    EXPECT_TRUE(ParseJson(text, value, error)) << text << ": " << error;
    return value;
}

std::string ErrorOf(std::string_view text) {
    JsonValue value;
    std::string error;
    EXPECT_FALSE(ParseJson(text, value, error)) << text;
    return error;
}

std::u16string StringOf(std::string_view text) {
    const JsonValue value = Parsed(text);
    // The placeholder makes a value of another kind fail the caller's comparison instead of
    // dereferencing null.
    return value.AsString() != nullptr ? *value.AsString() : u"<not a string>";
}

TEST(JsonReader, DecodesEveryEscapeAndUtf8) {
    EXPECT_EQ(StringOf(R"("\" \\ \/ \b \f \n \r \t")"), u"\" \\ / \b \f \n \r \t");
    // Hexadecimal digits are accepted in both cases.
    EXPECT_EQ(StringOf(R"("\u0041\u00e9\u4E2D")"), u"A\u00e9\u4e2d");
    EXPECT_EQ(StringOf("\"A\xC3\xA9\xE4\xB8\xAD\""), u"A\u00e9\u4e2d");
    // A surrogate pair, escaped or written as UTF-8, is the same character.
    EXPECT_EQ(StringOf(R"("\ud83d\ude00")"), u"\U0001F600");
    EXPECT_EQ(StringOf("\"\xF0\x9F\x98\x80\""), u"\U0001F600");
    // A lone surrogate escape is kept as the code unit it names.
    EXPECT_EQ(StringOf(R"("a\ud800b")"), std::u16string(u"a\xD800"
                                                        u"b"));
    EXPECT_EQ(StringOf(R"("\udc00")"), std::u16string(1, char16_t{0xDC00}));
}

TEST(JsonReader, RefusesBrokenStrings) {
    EXPECT_THAT(ErrorOf(R"("\x")"), HasSubstr("invalid escape"));
    EXPECT_THAT(ErrorOf(R"("\u12G4")"), HasSubstr("four hexadecimal digits"));
    EXPECT_THAT(ErrorOf("\"tab\there\""), HasSubstr("control character"));
    EXPECT_THAT(ErrorOf("\"open"), HasSubstr("unterminated string"));
    // In order: an overlong form of '/', an encoded surrogate (U+D800), a value above U+10FFFF, a
    // sequence cut short by the closing quote, a continuation byte with no lead, and a byte UTF-8
    // never uses.
    for (const char* bad : {"\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
                            "\"\xE4\xB8\"", "\"\x80\"", "\"\xFF\""}) {
        EXPECT_THAT(ErrorOf(bad), HasSubstr("invalid UTF-8")) << bad;
    }
}

TEST(JsonReader, KeepsExactUnsignedIntegersAndAcceptsEveryOtherNumber) {
    // Only plain digits that fit 64 bits count as unsigned. One past UINT64_MAX, a sign, a
    // fraction or an exponent still parses as a number, but with the flag off and unsignedValue 0.
    // "-0" and "1.0" belong here although their values are whole.
    const struct {
        const char* text;
        bool isUnsigned;
        std::uint64_t value;
    } numbers[] = {
        {"0", true, 0},
        {"4294967295", true, 4294967295u},
        {"18446744073709551615", true, UINT64_MAX},
        {"18446744073709551616", false, 0},
        {"-1", false, 0},
        {"-0", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"2.5E-3", false, 0},
    };
    for (const auto& n : numbers) {
        const JsonValue value = Parsed(n.text);
        ASSERT_NE(value.AsNumber(), nullptr) << n.text;
        EXPECT_EQ(value.AsNumber()->isUnsignedInteger, n.isUnsigned) << n.text;
        EXPECT_EQ(value.AsNumber()->unsignedValue, n.value) << n.text;
    }
    for (const char* bad : {"01", "+1", ".5", "1.", "1e", "-", "0x10", "1e+"}) {
        JsonValue value;
        std::string error;
        EXPECT_FALSE(ParseJson(bad, value, error)) << bad;
    }
}

TEST(JsonReader, ReadsNestedContainersInOrder) {
    const JsonValue value = Parsed(" {\"a\": [1, true, null, {\"b\": []}], \"c\": {}} ");
    const JsonValue* a = value.Member("a");
    ASSERT_NE(a, nullptr);
    // These assertions stop the test before a null pointer or a short array is used below.
    ASSERT_NE(a->AsArray(), nullptr);
    ASSERT_EQ(a->AsArray()->size(), 4u);
    EXPECT_TRUE(*(*a->AsArray())[1].AsBool());
    EXPECT_TRUE((*a->AsArray())[2].IsNull());
    EXPECT_NE((*a->AsArray())[3].Member("b"), nullptr);
    // Members keep their document order, so "c" sits at index 1.
    EXPECT_EQ(value.AsObject()->at(1).name, "c");
    EXPECT_EQ(value.Member("missing"), nullptr);
}

TEST(JsonReader, LimitsTheNestingDepth) {
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    Parsed(nested(kMaxJsonDepth));
    // The limit is 64, so the 65th '[' is refused where it stands, at column 65.
    EXPECT_EQ(ErrorOf(nested(kMaxJsonDepth + 1)),
              "line 1, column 65: nesting deeper than 64 levels");
    // Deep hostile input fails at the limit instead of exhausting the stack.
    EXPECT_THAT(ErrorOf(std::string(1000000, '[')), HasSubstr("nesting deeper"));
}

TEST(JsonReader, RefusesTrailingTextDuplicatesAndTellsWhere) {
    EXPECT_EQ(ErrorOf("{}\n  x"), "line 2, column 3: unexpected text after the JSON document");
    EXPECT_EQ(ErrorOf("{} {}"), "line 1, column 4: unexpected text after the JSON document");
    // The position is the opening quote of the repeated name, after the newline and one space.
    EXPECT_EQ(ErrorOf("{\"a\": 1,\n \"a\": 2}"), "line 2, column 2: duplicate member \"a\"");
    // A name's control characters are written as escapes: the message stays one line.
    EXPECT_EQ(ErrorOf("{\"a\\nb\\u001b\": 1, \"a\\nb\\u001b\": 2}"),
              "line 1, column 19: duplicate member \"a\\nb\\u001b\"");
    EXPECT_EQ(ErrorOf(""), "line 1, column 1: unexpected end of the document");
    EXPECT_EQ(ErrorOf("[1,]"), "line 1, column 4: unexpected character ']'");
    EXPECT_EQ(ErrorOf("{\"a\" 1}"), "line 1, column 6: expected ':' after a member name");
    EXPECT_EQ(ErrorOf("[1 2]"), "line 1, column 4: expected ',' or ']'");
    EXPECT_EQ(ErrorOf("nul"), "line 1, column 1: unexpected character 'n'");
    // A byte-order mark is allowed before the document, nowhere else.
    Parsed("\xEF\xBB\xBF{}");
    // ErrorOf itself checks the refusal; the wording does not matter here.
    ErrorOf("{}\xEF\xBB\xBF");
}

TEST(JsonReader, FindsADuplicateAmongManyMembers) {
    std::string text = "{";
    for (int i = 0; i < 5000; ++i) {
        text += "\"k" + std::to_string(i) + "\": 0, ";
    }
    // Each member added in the loop ends with a comma, so this one completes the object. It
    // repeats a name from 4,983 members earlier.
    text += "\"k17\": 1}";
    EXPECT_THAT(ErrorOf(text), HasSubstr("duplicate member \"k17\""));
}

}  // namespace
}  // namespace tessarin::cli
