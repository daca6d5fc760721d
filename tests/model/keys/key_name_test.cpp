#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "model/keys/key_identity.h"
#include "shell/app_paths.h"
#include "support/scoped_app_paths.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

// Names come from a language file of the test's own, so that the cases do not hang on the
// wording of the shipped files. B is present without a value, C is missing.
constexpr const char* kLanguageFile =
    "[TEXT]\n"
    "IDS_KEYBOARD_A=A\n"
    "IDS_KEYBOARD_B=\n"
    "IDS_KEYBOARD_SPACE=Space bar\n"
    "IDS_KEYBOARD_RSHIFT=Right Shift\n"
    "IDS_KEYBOARD_X=ab\xF0\x9F\x98\x80\n"
    "MEDIA_PALYER_1=Media player\n"
    "UNKNOWN_KEY=Unknown key %d\n";

class KeyNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* locale = std::getenv("LC_ALL")) {
            previousLocale_ = locale;
        }
        setenv("LC_ALL", "C", 1);  // the automatic language choice: English
        testing::WriteText(program_ / "Lang0409.ini", kLanguageFile);
        AppPaths paths = scopedPaths_.paths();
        paths.programFolder = program_.path();
        SetAppPaths(paths);
    }
    void TearDown() override {
        if (previousLocale_) {
            setenv("LC_ALL", previousLocale_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

  private:
    testing::ScopedAppPaths scopedPaths_;
    testing::TempFolder program_;
    std::optional<std::string> previousLocale_;
};

TEST_F(KeyNameTest, NamesKeysOrFallsBackToTheUnknownKeyText) {
    struct Case {
        KeyId id;
        std::u16string name;
    };
    const Case cases[] = {
        {0x01E, u"A"},
        {0x136, u"Right Shift"},
        {0x0ED, u"Media player"},     // slot form of 0x16D
        {0x064, u"Unknown key 100"},  // no name key
        {0x030, u"Unknown key 48"},   // name key present with no value
        {0x02E, u"#Error"},           // name key missing from the file
        {0x05A, u"Unknown key 90"},   // empty row
        {0x200, u"Unknown key 512"},  // G keys have no description
        {0x000, u"Unknown key 0"},
        {0xFFFF, u"Unknown key 65535"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.id), c.name) << std::hex << c.id;
    }
}

TEST_F(KeyNameTest, BufferAlwaysEndsWithAZero) {
    struct Case {
        KeyId id;
        std::size_t capacity;
        std::u16string written;
    };
    const Case cases[] = {
        {0x039, 260, u"Space bar"},  {0x039, 10, u"Space bar"}, {0x039, 9, u"Space ba"},
        {0x039, 4, u"Spa"},          {0x039, 1, u""},           {0x064, 8, u"Unknown"},
        {0x02D, 4, u"ab"},  // a cut never splits a surrogate pair
        {0x02D, 5, u"ab\U0001F600"},
    };
    for (const Case& c : cases) {
        std::u16string buffer(c.capacity + 1, u'#');
        KeyName(c.id, buffer.data(), c.capacity);
        EXPECT_EQ(std::u16string(buffer.c_str()), c.written) << c.capacity;
        EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the capacity " << c.capacity;
    }
    char16_t untouched = u'#';
    KeyName(0x039, &untouched, 0);
    EXPECT_EQ(untouched, u'#');
}

TEST_F(KeyNameTest, ListPositionNames) {
    struct Case {
        ListPosition position;
        std::u16string name;
    };
    const Case cases[] = {
        {0, u"A"},      {40, u"Space bar"}, {103, u"Right Shift"},
        {1, u""},  // B: no value, and no fallback here
        {2, u"#Error"}, {111, u""},         {0x8000, u""},
        {0xFFFF, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListPositionName(c.position), c.name) << c.position;
    }
}

}  // namespace
}  // namespace tessarin
