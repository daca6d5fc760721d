// Every language file carries every text the system asks for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/text.h"
#include "formats/ini/ini_text.h"
#include "model/keys/key_description_table.h"
#include "model/keys/key_name_keys.h"
#include "model/keys/media_table.h"
#include "presentation/language/text_keys.h"
#include "source_language_keys.h"
#include "support/scoped_app_paths.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

// Each name becomes one parameter of the LanguageFile suite, so every test below runs once per
// file.
const char* const kLanguageFiles[] = {"Lang0409.ini", "Lang0804.ini", "Lang0404.ini"};

// Texts used as formats, with the one placeholder each carries.
struct FormatText {
    std::string_view key;
    // Has to be two characters long, because FormatsCarryExactlyTheirPlaceholder skips exactly two
    // when it cuts the placeholder out.
    std::string_view placeholder;
};
constexpr FormatText kFormats[] = {
    {"UNKNOWN_KEY", "%d"},
    {"MACRO_ERR_MAX", "%d"},
    {"MACRO_ACTION_ERR_DELAY_MAX", "%d"},
    {"PROFILE_FORMAT_ERROR", "%s"},
    {"CLI_KEY_LAUNCH", "%s"},
    {"CLI_KEY_TEXT", "%s"},
    {"CLI_LIBRARY_MISSING", "%s"},
    {"CLI_LIBRARY_INCOMPLETE", "%s"},
    {"CLI_FILE_NOT_READ", "%s"},
    {"CLI_FILE_NOT_WRITTEN", "%s"},
    {"CLI_STATUS_KEYBOARDS", "%d"},
    {"CLI_STATUS_FIRMWARE", "%s"},
    {"CLI_STATUS_PROFILE", "%d"},
    {"CLI_STATUS_MACRO_CAPACITY", "%d"},
    {"ACC_KEY_SENDS", "%s"},
    {"ACC_KEY_MACRO", "%s"},
    {"ACC_KEY_MEDIA", "%s"},
    {"ACC_KEY_FUNCTION", "%s"},
    {"ACC_PROFILE_MANAGER", "%s"},
    {"ACC_REPORT_RATE", "%d"},
    {"ACC_PROFILE_ACTIVE", "%s"},
};

class LanguageFile : public ::testing::TestWithParam<const char*> {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so an empty file is reported once
    // and not once for each key.
    void SetUp() override {
        auto bytes = testing::ReadBytes(testing::BinFolder() / GetParam());
        content_.assign(bytes.begin(), bytes.end());
        ASSERT_FALSE(content_.empty()) << GetParam();
    }

    // Present, not empty and within the length a lookup returns.
    void ExpectText(std::string_view section, std::string_view key) const {
        // ASSERT_TRUE leaves only this helper: the value is not dereferenced when the key is
        // missing, and the calling test goes on to the next key, so one run lists all gaps.
        auto value = FindIniValue(content_, section, key);
        ASSERT_TRUE(value) << GetParam() << " lacks [" << section << "] " << key;
        EXPECT_FALSE(value->empty()) << GetParam() << " [" << section << "] " << key;
        // The limit counts UTF-16 units, not bytes: 259 Chinese characters of three UTF-8 bytes
        // each take 777 bytes and still fit.
        EXPECT_LE(Utf16FromUtf8(*value).size(), 259u) << GetParam() << " " << key;
        // The trip to UTF-16 and back must give the same bytes, which catches a value that the
        // conversion alters.
        EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(*value)), *value) << GetParam() << " " << key;
    }

    std::string content_;
};

TEST_P(LanguageFile, HoldsEveryKnownText) {
    for (std::string_view key : KnownTextKeys()) {
        ExpectText("TEXT", key);
    }
    for (std::string_view key : AllKeyNameKeys()) {
        ExpectText("TEXT", key);
    }
    for (const KeyDescription& row : KeyDescriptionTable()) {
        // A row may have no name key, and then there is no text to ask for.
        if (!row.nameKey.empty()) {
            ExpectText("TEXT", row.nameKey);
        }
    }
    for (const MediaFunction& function : MediaTable()) {
        ExpectText("TEXT", function.nameKey);
    }
    for (std::string_view key : KnownLightKeys()) {
        ExpectText("LIGHT", key);
    }
    std::set<std::string_view> modeNames;
    for (int code : KnownModeCodes()) {
        ExpectText("MODE", std::to_string(code));
        auto name = FindIniValue(content_, "MODE", std::to_string(code));
        // insert().second is false when the name is already in the set, so two mode codes that
        // share a name within one language fail here, and so does a code without a name.
        EXPECT_TRUE(name && modeNames.insert(*name).second) << GetParam() << " mode " << code;
    }
}

TEST_P(LanguageFile, FormatsCarryExactlyTheirPlaceholder) {
    for (const FormatText& format : kFormats) {
        // A missing key becomes an empty string, which then fails at the search for the
        // placeholder.
        std::string value(FindIniValue(content_, "TEXT", format.key).value_or(""));
        std::size_t first = value.find(format.placeholder);
        ASSERT_NE(first, std::string::npos) << GetParam() << " " << format.key;
        // Cutting out the first placeholder must leave no percent sign. "%d of %d" leaves " of %d"
        // and fails, as would a second placeholder of another type or a literal "%%".
        std::string rest = value.substr(0, first) + value.substr(first + 2);
        EXPECT_EQ(rest.find('%'), std::string::npos) << GetParam() << " " << format.key;
    }
}

TEST_P(LanguageFile, HoldsEveryKeyTheSourcesAskFor) {
    testing::SourceScan scan =
        testing::ScanLanguageKeys(testing::ReadSourceFiles(testing::SourceFolder() / "src"));
    // The message is built only when the check fails, which is exactly when front() has an element
    // to return.
    EXPECT_TRUE(scan.unresolved.empty())
        << "lookups with a constant whose value the scan cannot find: " << scan.unresolved.front();
    // With no keys found, the loop below would pass without checking anything.
    ASSERT_FALSE(scan.keys.empty());
    for (const testing::SourceLanguageKey& used : scan.keys) {
        // ExpectText names only the language file and the key; the trace adds the source file that
        // asks for it.
        SCOPED_TRACE(used.where);
        ExpectText(used.section, used.key);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFile, ::testing::ValuesIn(kLanguageFiles));

TEST(ScanLanguageKeys, FindsLiteralsConstantsAndMessageKeys) {
    const std::map<std::string, std::string> files = {
        {"a.cpp",
         "x = LangText(\"A_KEY\"); y = GetLangText( \"B_KEY\", index);\n"
         "GetLightText(\"Usb\", 0); GetModeText(std::to_string(code), 0);\n"
         "constexpr std::string_view kKey = \"C_KEY\";\n"
         "ShowMessage({.key = kKey, .text = LangText(kKey)});\n"
         "ShowMessage({.key = \"D_KEY\"}); GetLangText(kShared, 0); LangText(kNowhere);\n"
         "GetLangText(nameKey, language);\n"},
        {"b.h", "inline constexpr std::string_view kShared{\"E_KEY\"};\n"},
    };
    // kShared is resolved through the other file. std::to_string(code) and nameKey are neither
    // literals nor constants of the form kName, so they are skipped and not reported as
    // unresolved.
    testing::SourceScan scan = testing::ScanLanguageKeys(files);
    // C_KEY is found twice, once as .key and once in LangText(kKey); the set merges the two.
    std::set<std::string> found;
    for (const auto& key : scan.keys) {
        found.insert(key.section + ":" + key.key);
    }
    EXPECT_EQ(found, (std::set<std::string>{"TEXT:A_KEY", "TEXT:B_KEY", "LIGHT:Usb", "TEXT:C_KEY",
                                            "TEXT:D_KEY", "TEXT:E_KEY"}));
    EXPECT_EQ(scan.unresolved, std::vector<std::string>{"a.cpp: kNowhere"});
}

}  // namespace
}  // namespace tessarin
