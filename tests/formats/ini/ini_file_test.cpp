/*
 * Checks reading and writing single values of UTF-8 INI files through ReadIniString and
 * WriteIniString. The tests work on real files in a temporary folder and cover defaults, the
 * length limit, edits that keep the rest of the file, and refused writes. The last two look at
 * repeated reading: a changed file must not be answered from an earlier parse, and readers on
 * other threads must not see a half-written one.
 */
#include "formats/ini/ini_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/text.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::TempFolder;
using testing::WriteText;

// A key with nothing after the equals sign is present, so it gives an empty string and not the
// default. A missing file, a missing key and a folder in place of the file all give the default.
TEST(ReadIniString, GivesTheDefaultOnlyForWhatIsMissing) {
    TempFolder temp;
    const auto file = temp / "a.ini";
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
    // The limit holds for the default as well.
    EXPECT_EQ(ReadIniString(file, "S", "none", std::u16string(300, u'd')),
              std::u16string(259, u'd'));
}

TEST(WriteIniString, CreatesTheFileThenEditsItInPlace) {
    TempFolder temp;
    const auto file = temp / "wskb.ini";
    ASSERT_TRUE(WriteIniString(file, "KEYCOLOR", "DengCheck", u"1"));
    EXPECT_EQ(testing::ReadText(file), "[KEYCOLOR]\nDengCheck=1\n");

    // Section and key are found regardless of case and keep the file's spelling. The comment, the
    // other section and the CRLF line ends survive, and the added section takes over CRLF, whereas
    // a new file gets LF.
    WriteText(file, "; mine\r\n[KEYCOLOR]\r\nDengCheck=1\r\n[OTHER]\r\nx=\xE4\xB8\xAD\r\n");
    ASSERT_TRUE(WriteIniString(file, "keycolor", "dengcheck", u"0"));
    ASSERT_TRUE(WriteIniString(file, "NEW", "name", u"\u4E2D"));
    EXPECT_EQ(testing::ReadText(file),
              "; mine\r\n[KEYCOLOR]\r\nDengCheck=0\r\n[OTHER]\r\nx=\xE4\xB8\xAD\r\n"
              "[NEW]\r\nname=\xE4\xB8\xAD\r\n");
    EXPECT_EQ(ReadIniString(file, "NEW", "NAME", u""), u"\u4E2D");
}

TEST(WriteIniString, FailsWithoutTouchingTheFile) {
    TempFolder temp;
    // The parent folder is not created for the caller.
    EXPECT_FALSE(WriteIniString(temp / "missing" / "a.ini", "S", "k", u"v"));
    EXPECT_FALSE(WriteIniString(temp.path(), "S", "k", u"v"));
    const auto file = temp / "a.ini";
    WriteText(file, "[S]\nk=old\n");
    // A line break in the value would turn its rest into a line of its own, so the write is
    // refused.
    EXPECT_FALSE(WriteIniString(file, "S", "k", u"two\nlines"));
    EXPECT_EQ(testing::ReadText(file), "[S]\nk=old\n");
}

// A parsed file is served again only while it is unchanged: rewritten in place with the same
// size and its modification time put back (at once, or once the first version has settled),
// replaced, or removed, it is read anew.
TEST(ReadIniString, SeesEveryChangeOfTheFile) {
    TempFolder temp;
    const auto file = temp / "a.ini";
    WriteText(file, "[S]\nk=one\n");
    EXPECT_EQ(ReadIniString(file, "S", "k", u""), u"one");
    const auto written = std::filesystem::last_write_time(file);
    WriteText(file, "[S]\nk=two\n");
    // "one" and "two" have equal length and the time is put back, so size and modification time
    // together cannot reveal the change.
    std::filesystem::last_write_time(file, written);
    EXPECT_EQ(ReadIniString(file, "S", "k", u""), u"two");

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(ReadIniString(file, "S", "k", u""), u"two");
    WriteText(file, "[S]\nk=2.5\n");
    std::filesystem::last_write_time(file, written);
    EXPECT_EQ(ReadIniString(file, "S", "k", u""), u"2.5");

    WriteText(temp / "b.ini", "[S]\nk=three\n");
    std::filesystem::last_write_time(temp / "b.ini", written);
    // The rename puts another file under the same name, with the old modification time.
    std::filesystem::rename(temp / "b.ini", file);
    EXPECT_EQ(ReadIniString(file, "S", "k", u""), u"three");

    ASSERT_TRUE(WriteIniString(file, "S", "k", u"four"));
    EXPECT_EQ(ReadIniString(file, "S", "k", u""), u"four");

    std::filesystem::remove(file);
    EXPECT_EQ(ReadIniString(file, "S", "k", u"gone"), u"gone");
}

TEST(ReadIniString, ReadersOnOtherThreadsSeeWholeVersionsWhileTheFileIsWritten) {
    TempFolder temp;
    const auto file = temp / "lang.ini";
    WriteText(file, "[T]\na=0\nb=0\n");
    std::atomic<bool> done = false;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!done) {
                const std::u16string a = ReadIniString(file, "T", "a", u"?");
                // Counts an empty value and the default "?" as wrong too, so a moment when the
                // file is truncated or absent shows up, not just a garbled number.
                if (a.empty() || a.find_first_not_of(u"0123456789") != std::u16string::npos) {
                    ++wrong;
                }
            }
        });
    }
    for (int n = 1; n <= 200; ++n) {
        WriteIniString(file, "T", "a", Utf16FromUtf8(std::to_string(n)));
    }
    // Must come before the joins, because the readers loop until it is set.
    done = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ReadIniString(file, "T", "a", u""), u"200");
}

}  // namespace
}  // namespace tessarin
