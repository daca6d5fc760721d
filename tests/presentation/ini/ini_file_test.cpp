/*
 * Checks reading and writing a single INI value through real files, with a new temporary folder in
 * each test. Written files are compared as raw bytes, so line endings and untouched lines count as
 * much as the edited value.
 */
#include "presentation/ini/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::TempFolder;
using testing::WriteText;

std::string ReadAll(const std::filesystem::path& path) {
    auto bytes = testing::ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(ReadIniString, GivesTheDefaultOnlyForWhatIsMissing) {
    TempFolder temp;
    const auto file = temp / "a.ini";
    // The file does not exist yet, so this is the missing-file case. Once it is written, "k="
    // counts as present and gives an empty string, not the default.
    EXPECT_EQ(ReadIniString(file, "S", "k", u"#Error"), u"#Error");
    WriteText(file, "[S]\nk=\nzh=\xE4\xB8\xAD\xE6\x96\x87\n");
    EXPECT_EQ(ReadIniString(file, "S", "k", u"#Error"), u"");
    EXPECT_EQ(ReadIniString(file, "S", "zh", u"#Error"), u"\u4E2D\u6587");
    EXPECT_EQ(ReadIniString(file, "S", "gone", u"#Error"), u"#Error");
    EXPECT_EQ(ReadIniString(temp.path(), "S", "k", u"#Error"), u"#Error");  // a folder
}

TEST(ReadIniString, CutsValuesTo259Units) {
    TempFolder temp;
    const auto file = temp / "a.ini";
    // 258 letters then an emoji (a surrogate pair) would end in half a character at 259.
    WriteText(file, "[S]\nlong=" + std::string(300, 'x') + "\nemoji=" + std::string(258, 'y') +
                        "\xF0\x9F\x8E\xB9z\n");
    EXPECT_EQ(ReadIniString(file, "S", "long", u""), std::u16string(259, u'x'));
    EXPECT_EQ(ReadIniString(file, "S", "emoji", u""), std::u16string(258, u'y'));
    // The default is cut by the same limit, from 300 units to 259.
    EXPECT_EQ(ReadIniString(file, "S", "none", std::u16string(300, u'd')),
              std::u16string(259, u'd'));
}

TEST(WriteIniString, CreatesTheFileThenEditsItInPlace) {
    TempFolder temp;
    const auto file = temp / "wskb.ini";
    ASSERT_TRUE(WriteIniString(file, "KEYCOLOR", "DengCheck", u"1"));
    EXPECT_EQ(ReadAll(file), "[KEYCOLOR]\nDengCheck=1\n");

    WriteText(file, "; mine\r\n[KEYCOLOR]\r\nDengCheck=1\r\n[OTHER]\r\nx=\xE4\xB8\xAD\r\n");
    // Section and key match in any letter case while the file keeps its own spelling, and the
    // section added next takes over the CRLF endings already in use.
    ASSERT_TRUE(WriteIniString(file, "keycolor", "dengcheck", u"0"));
    ASSERT_TRUE(WriteIniString(file, "NEW", "name", u"\u4E2D"));
    EXPECT_EQ(ReadAll(file),
              "; mine\r\n[KEYCOLOR]\r\nDengCheck=0\r\n[OTHER]\r\nx=\xE4\xB8\xAD\r\n"
              "[NEW]\r\nname=\xE4\xB8\xAD\r\n");
    EXPECT_EQ(ReadIniString(file, "NEW", "NAME", u""), u"\u4E2D");
}

TEST(WriteIniString, FailsWithoutTouchingTheFile) {
    TempFolder temp;
    // A missing parent folder is not created on the way.
    EXPECT_FALSE(WriteIniString(temp / "missing" / "a.ini", "S", "k", u"v"));
    EXPECT_FALSE(WriteIniString(temp.path(), "S", "k", u"v"));
    const auto file = temp / "a.ini";
    WriteText(file, "[S]\nk=old\n");
    // A line break in the value would turn "lines" into a line of its own, so the write is refused
    // and the old bytes stay.
    EXPECT_FALSE(WriteIniString(file, "S", "k", u"two\nlines"));
    EXPECT_EQ(ReadAll(file), "[S]\nk=old\n");
}

}  // namespace
}  // namespace tessarin
