/*
 * Tests the user's settings store from the typed read and write calls down to the exact text of
 * its file. The tests run in redirected folders and often change the file behind the store's back,
 * to check that reads follow what is on disk. ReadDwordOrDefault also writes: when no usable
 * number is stored, it saves the default it returns, and several expectations below depend on
 * this.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "shell/settings/application_profile.h"
#include "shell/settings/registry_values.h"
#include "shell/settings/user_store.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

using testing::ScopedAppPaths;

TEST(UserStore, KeepsValueTypesAcrossReads) {
    ScopedAppPaths paths;
    // The first write below therefore has to create the folder too.
    ASSERT_FALSE(std::filesystem::exists(paths.paths().configFolder));
    ASSERT_TRUE(WriteDword(kUserKey, kLanguageIdValue, 0x0804));
    ASSERT_TRUE(WriteProfileString(kProfilesSection, u"Flip", u"1"));
    ASSERT_TRUE(WriteProfileString(kProfilesSection, u"\u5F55\u5236=\u5EF6\u8FDF", u"0"));
    ASSERT_TRUE(WriteDword(kUserKey, kLanguageIdValue, 0x0404));  // replaced, not added

    // Keys and names are found regardless of case, while the file keeps the spelling of the first
    // write.
    EXPECT_EQ(ReadStoreValue("software\\vorlo", u"DWLANGUAGEID"),
              StoreValue(std::uint32_t{0x0404}));
    EXPECT_EQ(ReadStoreValue("Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES", u"Flip"),
              StoreValue(u"1"));
    EXPECT_EQ(ReadProfileString(kProfilesSection, u"\u5F55\u5236=\u5EF6\u8FDF", u"x"), u"0");
    // The replaced number keeps its place as the first entry. The equals sign inside the last name
    // is stored as %3D, so it cannot be taken for the separator.
    EXPECT_EQ(testing::ReadText(UserStorePath()),
              "# Tessarin user settings\n"
              "[Software\\Vorlo]\n"
              "dwLanguageId=dword:00000404\n"
              "[Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES]\n"
              "Flip=sz:1\n"
              "\xE5\xBD\x95\xE5\x88\xB6%3D\xE5\xBB\xB6\xE8\xBF\x9F=sz:0\n");
}

TEST(UserStore, MissingOrWrongTypedValuesGiveTheirDefaults) {
    ScopedAppPaths paths;
    EXPECT_EQ(ReadProfileString(kProfilesSection, u"Flip", u"0"), u"0");
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, u"Missing", 7), 7u);
    // Shows that the read above stored its default of 7.
    EXPECT_EQ(ReadStoreValue(kUserKey, u"Missing"), StoreValue(std::uint32_t{7}));

    ASSERT_TRUE(WriteProfileString("Vorlo", u"x", u""));  // a string where a DWORD is read
    std::filesystem::path path = UserStorePath();
    testing::WriteText(path,
                       "[Software\\Vorlo]\ndwLanguageId=sz:2052\n"
                       "[Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES]\n"
                       "Flip=dword:00000001\n");
    // The string "2052" is not converted to a number: the default 0 is returned and, as the next
    // line shows, replaces the string.
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 0), 0u);
    EXPECT_EQ(ReadStoreValue(kUserKey, kLanguageIdValue), StoreValue(std::uint32_t{0}));
    // Nor is a stored number turned into text: the result is the default "0", not "1".
    EXPECT_EQ(ReadProfileString(kProfilesSection, u"Flip", u"0"), u"0");
}

// Another program (the command-line tool) may change the file at any time: what this process
// keeps of it never hides a change, whether the file is replaced or rewritten in place.
TEST(UserStore, SeesEveryChangeMadeByAnotherProgram) {
    ScopedAppPaths paths;
    ASSERT_TRUE(WriteDword(kUserKey, kLanguageIdValue, 0x0409));
    const std::filesystem::path path = UserStorePath();
    const std::filesystem::path other = path.string() + ".other";
    // Takes the last four hexadecimal digits, so every text it builds has the same length.
    const auto stored = [](const std::string& languageId) {
        return "[Software\\Vorlo]\ndwLanguageId=dword:0000" + languageId + "\n";
    };
    // Settled: the file's last change lies far enough back for its reading to be kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 0), 0x0409u);
    // Read twice, so that the second call can be answered from what the first one kept.
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 0), 0x0409u);

    testing::WriteText(other, stored("0804"));
    // The rename puts a different file at the same path.
    std::filesystem::rename(other, path);
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 0), 0x0804u);
    // With the size unchanged, a comparison of sizes alone would miss this change.
    testing::WriteText(path, stored("0404"));  // in place, same size
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 0), 0x0404u);
    std::filesystem::remove(path);
    // ReadStoreValue is used here because ReadDwordOrDefault would write its default and create
    // the file again.
    EXPECT_EQ(ReadStoreValue(kUserKey, kLanguageIdValue), std::nullopt);
}

TEST(UserStore, ACorruptFileReadsAsEmptyAndIsRewrittenOnTheNextWrite) {
    ScopedAppPaths paths;
    std::filesystem::create_directories(paths.paths().configFolder);
    testing::WriteBytes(UserStorePath(), {0x00, 0xFF, '[', 0x80, '=', '\n', 'x', '=', 'y'});
    // This read is also the write that the test's name speaks of: it finds no number, stores 5 and
    // so replaces the damaged content.
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 5), 5u);
    EXPECT_EQ(testing::ReadText(UserStorePath()),
              "# Tessarin user settings\n[Software\\Vorlo]\ndwLanguageId=dword:00000005\n");
}

// Covers both kinds of write, and a read whose default cannot be stored.
TEST(UserStore, WriteFailuresAreReportedAndLoseNothing) {
    ScopedAppPaths paths;
    // The config folder's place is taken by a file: nothing can be stored.
    std::filesystem::create_directories(paths.paths().configFolder.parent_path());
    testing::WriteText(paths.paths().configFolder, "not a folder");
    EXPECT_FALSE(WriteDword(kUserKey, kLanguageIdValue, 1));
    EXPECT_FALSE(WriteProfileString(kProfilesSection, u"Flip", u"1"));
    // The caller still gets the default, although saving it is impossible here.
    EXPECT_EQ(ReadDwordOrDefault(kUserKey, kLanguageIdValue, 9), 9u);
    // The file in the way must not be deleted or overwritten to make room for the folder.
    EXPECT_EQ(testing::ReadText(paths.paths().configFolder), "not a folder");
}

}  // namespace
}  // namespace tessarin
