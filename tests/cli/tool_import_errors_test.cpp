/*
 * Feeds faulty profile documents to the import command and checks that it refuses them with one
 * error line and writes no file. Small builders put the JSON text together from entries and
 * macros, with header counts and sizes that agree, so that a refusal comes from the fault a case
 * puts in. One test imports the base document unchanged to show that the builders produce
 * something acceptable. The faulty cases are edits of that text or other documents from the same
 * builders. Each is imported over an existing file and then to a new name, and the folder is
 * listed at the end.
 */
#include <gmock/gmock.h>

#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;

// The text in fields lands just before the closing brace, so it has to bring its own leading
// comma; an empty one gives a complete entry of type 0. Layer and slot are fixed, so two of these
// in one document collide.
std::string Entry(const std::string& fields) {
    return R"({"layer": 0, "slot": 256, "type": 0, "code": 769, "parameter": 0, "reserved0": 0,)"
           R"( "reserved1": 0)" +
           fields + "}";
}

std::string Macro(int id, std::size_t actions = 1, const std::string& name = "m") {
    std::string text = R"({"name": ")" + name + R"(", "loop_count": 1, "reserved0": 0,)" +
                       R"( "new_flag": 0, "repeat_mode": 0, "macro_id": )" + std::to_string(id) +
                       R"(, "action_count": )" + std::to_string(actions) +
                       R"(, "reserved1": 0, "actions": [)";
    for (std::size_t i = 0; i < actions; ++i) {
        // The first operand must be a std::string, since two C strings cannot be joined with +.
        text += std::string(i > 0 ? ", " : "") + R"({"delay": 10, "key_id": 30, "release": 0})";
    }
    return text + "]}";
}

// The pool size is the caller's word and is not compared with the strings in the entries. A case
// can thus announce a wrong pool while total_size still agrees with it.
std::string Document(const std::vector<std::string>& entries,
                     const std::vector<std::string>& macros, std::uint32_t pool = 0) {
    std::string text = R"({"format": "tessarin-profile", "format_version": 1, "header": {)"
                       R"("magic": 17478, "header_size": 32, "version": 3, "sub_version": 1, )";
    // One macro and a pool of 8 give 32832 + 16512 + 8 = 49352, the number the total_size case
    // looks for in the base document.
    text += R"("total_size": )" + std::to_string(32832 + macros.size() * 16512 + pool) +
            R"(, "entry_count": 2048, "macro_count": )" + std::to_string(macros.size()) +
            R"(, "string_pool_size": )" + std::to_string(pool) +
            R"(, "reserved0": 0, "reserved1": 0, "reserved2": 0, "flag": 0}, )"
            R"("settings_block": ")" +
            std::string(64, '0') + R"(", "entries": [)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += (i > 0 ? ", " : "") + entries[i];
    }
    text += R"(], "macros": [)";
    for (std::size_t i = 0; i < macros.size(); ++i) {
        text += (i > 0 ? ", " : "") + macros[i];
    }
    return text + "]}\n";
}

// Changes the first occurrence only, so an edit of a field that both entries have lands in
// entries[0]. If the text is not found, the test fails and names it, so a change to the builders
// cannot silently turn a case into the unedited document.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A launch entry with a 3-unit string (8 bytes of pool) and one macro.
const std::string kLaunch = R"({"layer": 1, "slot": 2, "type": 3, "code": 0, "parameter": 0,)"
                            R"( "reserved0": 0, "reserved1": 0, "string": "abc"})";
// Has to stay below kLaunch, because globals in one file are initialised in the order of their
// definitions. The cases rely on its layout: the launch entry is entries[1], and the single macro
// has two actions.
const std::string kGood = Document({Entry(""), kLaunch}, {Macro(1, 2)}, 8);

class ToolImportErrorsTest : public ToolTest {};

TEST_F(ToolImportErrorsTest, TheBaseDocumentImportsButNotIntoAMissingFolder) {
    const ToolRun run = Run({"import", "-", "good.fwc"}, kGood);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Run({"check", "good.fwc"}).exitCode, 0);

    // The document is the one just accepted, so only the missing folder can cause this failure.
    const ToolRun nowhere = Run({"import", "-", "missing/good.fwc"}, kGood);
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_THAT(nowhere.err, IsOneErrorLine());
    EXPECT_THAT(nowhere.err, HasSubstr("missing/good.fwc"));
}

TEST_F(ToolImportErrorsTest, AFaultyDocumentIsNamedInOneLineAndNothingIsWritten) {
    struct Case {
        std::string document;
        std::string says;
    };
    std::vector<std::string> manyMacros;
    // One macro above the limit of 100. With the true count the header field is refused; with
    // macro_count edited to 100 the array itself has to be.
    for (int id = 1; id <= 101; ++id) {
        manyMacros.push_back(Macro(id));
    }
    // The brackets balance, so the depth of 100 is what the parser meets first.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The first 11 characters of the base document end after the first colon and space, so the
    // missing value is told at column 12. The launch string needs 8 bytes of pool: 6 is too small,
    // and 11 leaves 3, an odd number. The edit to 4294967296, which is 2^32, includes the closing
    // bracket in its search text so that it matches the last action, actions[1], and not the
    // first.
    const Case cases[] = {
        {"", "line 1, column 1: unexpected end of the document"},
        {kGood.substr(0, 11), "line 1, column 12: unexpected end of the document"},
        {kGood + "x", "unexpected text after the JSON document"},
        {Replaced(kGood, "\"format\"", "\"format\": 1, \"format\""), "duplicate member \"format\""},
        {Replaced(kGood, "\"abc\"", "\"a\xC3\""), "invalid UTF-8"},
        {deep, "nesting deeper than 64 levels"},
        {"[]", "document: expected an object"},
        {Replaced(kGood, "tessarin-profile", "other"), "format: expected \"tessarin-profile\""},
        {Replaced(kGood, "\"format_version\": 1", "\"format_version\": 2"),
         "format_version: expected 1"},
        {Replaced(kGood, "{\"format\"", "{\"colour\": 1, \"format\""), "colour: unknown field"},
        {Replaced(kGood, "{\"format\"", "{\"co\\u001blour\": 1, \"format\""),
         "co\\u001blour: unknown field"},
        {Replaced(kGood, ", \"flag\": 0", ""), "header: missing field \"flag\""},
        {Replaced(kGood, "\"flag\": 0", "\"flag\": 2"),
         "header.flag: expected an unsigned integer from 0 to 1"},
        {Replaced(kGood, "\"macro_count\": 1", "\"macro_count\": \"1\""),
         "header.macro_count: expected an unsigned integer from 0 to 100"},
        {Replaced(kGood, "\"macro_count\": 1", "\"macro_count\": 0"),
         "header.macro_count: says 0 but \"macros\" has 1 elements"},
        {Replaced(kGood, "\"total_size\": 49352", "\"total_size\": 49351"),
         "header.total_size: expected 49352"},
        {Document({kLaunch}, {}, 6), "header.string_pool_size: smaller than the 8 bytes"},
        {Document({kLaunch}, {}, 11), "header.string_pool_size: leaves an odd number"},
        {Replaced(kGood, std::string(64, '0'), std::string(63, '0') + "g"),
         "settings_block: expected 64 hexadecimal digits"},
        {Document({Entry(""), Entry("")}, {}), "entries[1]: layer 0 slot 256 is listed twice"},
        {Replaced(kGood, "\"slot\": 256", "\"slot\": 512"),
         "entries[0].slot: expected an unsigned integer from 0 to 511"},
        {Replaced(kGood, "\"type\": 0", "\"type\": 9"),
         "entries[0].type: expected an unsigned integer from 0 to 8"},
        {Replaced(kGood, "\"code\": 769", "\"code\": -1"),
         "entries[0].code: expected an unsigned integer below 2^16"},
        {Replaced(Replaced(kGood, "\"type\": 0", "\"type\": 7"), "\"parameter\": 0",
                  "\"parameter\": 18"),
         "entries[0].parameter: expected an unsigned integer from 0 to 17"},
        {Document({Entry(R"(, "string": "x")")}, {}),
         "entries[0].string: only entries of type 3 or 6 have a string"},
        {Replaced(kGood, R"(, "string": "abc")", ""), "entries[1]: missing field \"string\""},
        {Document({}, manyMacros),
         "header.macro_count: expected an unsigned integer from 0 to 100"},
        {Replaced(Document({}, manyMacros), "\"macro_count\": 101", "\"macro_count\": 100"),
         "macros: more than 100 elements"},
        {Document({}, {Macro(1, 2001)}),
         "macros[0].action_count: expected an unsigned integer from 0 to 2000"},
        {Replaced(Document({}, {Macro(1, 2001)}), "\"action_count\": 2001", "\"action_count\": 5"),
         "macros[0].actions: more than 2000 elements"},
        {Replaced(kGood, "\"action_count\": 2", "\"action_count\": 3"),
         "macros[0].actions: fewer elements than action_count (3)"},
        {Document({}, {Macro(1, 1, std::string(250, 'n'))}),
         "macros[0].name: longer than 249 UTF-16 units"},
        {Document({}, {Macro(1, 1, "a\\u0000b")}), "macros[0].name: contains U+0000"},
        {Document({}, {Macro(1), Macro(1)}), "macros[1].macro_id: macro id 1 is used twice"},
        {Document({}, {Macro(0)}),
         "macros[0].macro_id: expected an unsigned integer from 1 to 100"},
        {Replaced(kGood, "\"repeat_mode\": 0", "\"repeat_mode\": 3"),
         "macros[0].repeat_mode: expected an unsigned integer from 0 to 2"},
        {Replaced(kGood, "{\"delay\": 10, \"key_id\": 30, \"release\": 0}]",
                  "{\"delay\": 4294967296, \"key_id\": 30, \"release\": 0}]"),
         "macros[0].actions[1].delay: expected an unsigned integer below 2^32"},
        {Replaced(kGood, "\"delay\": 10", "\"delay\": 1.5"),
         "macros[0].actions[0].delay: expected an unsigned integer below 2^32"},
    };
    const std::vector<std::uint8_t> existing = {1, 2, 3};
    for (const Case& c : cases) {
        // Written anew for each case, so one case that damages the file does not make the later
        // ones fail too.
        WriteBytes(Path("existing.fwc"), existing);
        const ToolRun toExisting = Run({"import", "-", "existing.fwc"}, c.document);
        EXPECT_EQ(toExisting.exitCode, 1) << c.says;
        EXPECT_THAT(toExisting.err, IsOneErrorLine()) << c.says;
        // Only the start of the document is printed on failure, as some cases hold thousands of
        // actions.
        EXPECT_THAT(toExisting.err, HasSubstr(c.says)) << c.document.substr(0, 300);
        EXPECT_EQ(ReadBytes(Path("existing.fwc")), existing) << c.says;

        WriteText(Path("doc.json"), c.document);
        const ToolRun toNew = Run({"import", "doc.json", "new.fwc"});
        EXPECT_EQ(toNew.exitCode, 1) << c.says;
        // The message must be the same whether the document came through standard input or from a
        // file.
        EXPECT_EQ(toNew.err, toExisting.err);
        EXPECT_FALSE(std::filesystem::exists(Path("new.fwc"))) << c.says;
    }
    // No temporary file is left behind either.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Path("."))) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified, hence the unordered match. Both names come from the test
    // itself, so one extra file fails it.
    EXPECT_THAT(files, ::testing::UnorderedElementsAre("existing.fwc", "doc.json"));
}

}  // namespace
}  // namespace tessarin::testing
