/*
 * Checks how the display language is chosen and how texts are looked up in it. The identifier
 * comes from the user store or, when no usable one is there, from the locale, and is then stored;
 * it maps to an index that selects the language file. Expected texts are read from the same
 * language files, so rewording a text does not break these tests.
 */
#include "presentation/language/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/ini/ini_file.h"
#include "scoped_locale.h"
#include "shell/settings/registry_values.h"
#include "shell/settings/user_store.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

using testing::ScopedAppPaths;
using testing::ScopedLocale;

// The default differs from the "#Error" of the lookups, so a key that is missing on both sides
// cannot compare as equal.
std::u16string FileText(const char* file, std::string_view key) {
    return ReadIniString(testing::BinFolder() / file, "TEXT", key, u"(missing)");
}

std::optional<StoreValue> StoredLanguage() {
    return ReadStoreValue(kUserKey, kLanguageIdValue);
}

TEST(GetLanguageId, ChoosesFromTheLocaleAndStoresTheChoice) {
    struct Case {
        const char* locale;
        std::uint32_t id;
        int index;
        const char* file;
    };
    // The identifiers are the decimal form of the numbers in the file names: 2052 is 0x0804, 1028
    // is 0x0404 and 1033 is 0x0409.
    const Case cases[] = {
        {"zh_HK.UTF-8", 2052, 1, "Lang0804.ini"},  // 0x0C04 is substituted
        {"zh_SG.UTF-8", 1028, 2, "Lang0404.ini"},  // 0x1004 is substituted
        {"zh_TW.UTF-8", 1028, 2, "Lang0404.ini"}, {"de_DE.UTF-8", 1033, 0, "Lang0409.ini"},
        {"en_GB.UTF-8", 1033, 0, "Lang0409.ini"}, {"C", 1033, 0, "Lang0409.ini"},
    };
    for (const Case& c : cases) {
        // Each case needs its own paths: a choice stored by the case before would be kept and the
        // new locale ignored.
        ScopedAppPaths paths;
        ScopedLocale locale(c.locale);
        EXPECT_EQ(GetLanguageId(), c.id) << c.locale;
        EXPECT_EQ(StoredLanguage(), StoreValue(c.id)) << c.locale;
        EXPECT_EQ(GetLanguageIndex(), c.index) << c.locale;
        EXPECT_EQ(LangText("MAIN_CAPTION"), FileText(c.file, "MAIN_CAPTION")) << c.locale;
    }
}

TEST(GetLanguageId, KeepsAStoredChoiceUnchecked) {
    ScopedAppPaths paths;
    ScopedLocale locale("zh_CN.UTF-8");
    // The locale alone would give 2052, so reading 0x0407 back shows that the stored value wins.
    // It has no index of its own, so texts come from index 0 while the stored number stays.
    ASSERT_TRUE(WriteDword(kUserKey, kLanguageIdValue, 0x0407));
    EXPECT_EQ(GetLanguageId(), 0x0407u);
    EXPECT_EQ(StoredLanguage(), StoreValue(std::uint32_t{0x0407}));
    EXPECT_EQ(GetLanguageIndex(), 0);
    EXPECT_EQ(LangText("PROFILE_OK"), FileText("Lang0409.ini", "PROFILE_OK"));

    ASSERT_TRUE(WriteDword(kUserKey, kLanguageIdValue, 0x0404));  // takes effect at once
    EXPECT_EQ(LangText("PROFILE_OK"), FileText("Lang0404.ini", "PROFILE_OK"));
}

TEST(GetLanguageId, ReplacesAValueOfTheWrongTypeOrZero) {
    ScopedAppPaths paths;
    ScopedLocale locale("zh_CN.UTF-8");
    std::filesystem::create_directories(paths.paths().configFolder);
    // The value is held as a string. Were it accepted, the result would be 1028 and not the 2052
    // that the locale gives.
    testing::WriteText(UserStorePath(), "[Software\\Vorlo]\ndwLanguageId=sz:1028\n");
    EXPECT_EQ(GetLanguageId(), 2052u);
    EXPECT_EQ(StoredLanguage(), StoreValue(std::uint32_t{2052}));

    // No call to GetLanguageId() comes before the index lookup this time, so that lookup has to
    // make and store the new choice itself.
    ASSERT_TRUE(WriteDword(kUserKey, kLanguageIdValue, 0));
    EXPECT_EQ(GetLanguageIndex(), 1);
    EXPECT_EQ(StoredLanguage(), StoreValue(std::uint32_t{2052}));
}

TEST(GetLanguageId, ChoosesAgainAtEveryLookupWhenNothingCanBeStored) {
    ScopedAppPaths paths;
    std::filesystem::create_directories(paths.paths().configFolder.parent_path());
    // A plain file now stands where the configuration folder belongs, so the folder cannot be
    // created and nothing can be stored in it.
    testing::WriteText(paths.paths().configFolder, "");
    ScopedLocale chinese("zh_TW");
    EXPECT_EQ(GetLanguageId(), 1028u);
    // Overrides the first locale while that object is still alive; destruction in reverse order
    // then restores the variables correctly.
    ScopedLocale english("en_US");
    EXPECT_EQ(GetLanguageId(), 1033u);
}

TEST(GetLangText, ReadsTheSectionOfEachLookup) {
    ScopedAppPaths paths;
    EXPECT_EQ(GetLangText("PROFILE_OK", 1), FileText("Lang0804.ini", "PROFILE_OK"));
    EXPECT_EQ(GetLangText("profile_ok", 2), FileText("Lang0404.ini", "PROFILE_OK"));
    EXPECT_EQ(GetLightText("Usb", 0),
              ReadIniString(testing::BinFolder() / "Lang0409.ini", "LIGHT", "Usb", u"(missing)"));
    EXPECT_EQ(GetModeText("254", 2),
              ReadIniString(testing::BinFolder() / "Lang0404.ini", "MODE", "254", u"(missing)"));
    EXPECT_EQ(GetLangText("Usb", 0), u"#Error");  // a LIGHT key is not a TEXT key
    EXPECT_EQ(GetLangText("NO_SUCH_KEY", 0), u"#Error");
    EXPECT_EQ(GetLangText("PROFILE_OK", 3), u"#Error");  // Lang0000.ini does not exist
    // Indexes outside the range, above or below, use the first language, unlike index 3, which
    // leads to a file name of its own.
    EXPECT_EQ(GetLangText("PROFILE_OK", 4), GetLangText("PROFILE_OK", 0));
    EXPECT_EQ(GetLangText("PROFILE_OK", -1), GetLangText("PROFILE_OK", 0));
}

TEST(GetLangText, EmptyAndLongValues) {
    ScopedAppPaths paths;
    AppPaths custom = paths.paths();
    custom.programFolder = paths.temp().path();
    SetAppPaths(custom);
    testing::WriteText(paths.temp() / "Lang0409.ini",
                       "[TEXT]\nEMPTY=\nLONG=" + std::string(300, 'w') + "\n");
    EXPECT_EQ(GetLangText("EMPTY", 0), u"");
    EXPECT_EQ(GetLangText("LONG", 0), std::u16string(259, u'w'));
    EXPECT_EQ(GetLangText("EMPTY", 1), u"#Error");  // no Lang0804.ini in this folder
}

}  // namespace
}  // namespace tessarin
