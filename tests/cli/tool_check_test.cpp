/*
 * Runs the command-line tool on files in the test's folder and checks exit status, standard output
 * and standard error. Inputs come from the tool's own "new" command or from ProfileFileBytes, some
 * with bytes changed or cut afterwards. For check, show and export, status 1 means the contents
 * are refused, while 2 means the path is missing, a folder or unreadable. Each failure must also
 * fit on one error line.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/text.h"
#include "presentation/language/language.h"
#include "profile_file_bytes.h"
#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;

class ToolCheckTest : public ToolTest {};

// Looks the text up in language 0. "#Error" is taken as a key without a text, and the fallback is
// then what the test expects the tool to print.
std::string English(std::string_view key, std::string_view fallback) {
    const std::string text = Utf8FromUtf16(GetLangText(key, 0));
    return text == "#Error" ? std::string(fallback) : text;
}

TEST_F(ToolCheckTest, NewFileChecksAndShowsNothingChanged) {
    ASSERT_EQ(Run({"new", "a.fwc"}).exitCode, 0);
    const auto bytes = ReadBytes(Path("a.fwc"));
    ASSERT_EQ(bytes.size(), 32832u);
    // magic, header size, version 3.1, total size 32,832, 2,048 entries, checksum 0x76
    const std::vector<std::uint8_t> head = {0x46, 0x44, 0x20, 0x00, 0x03, 0x00, 0x01,
                                            0x00, 0x40, 0x80, 0x00, 0x00, 0x00, 0x08};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    // The 14 bytes above add up to 374, and 374 - 256 = 118 = 0x76; the other header bytes add
    // nothing to the sum.
    EXPECT_EQ(bytes[31], 0x76);

    const ToolRun check = Run({"check", "a.fwc"});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.err, "");

    const ToolRun show = Run({"show", "a.fwc"});
    EXPECT_EQ(show.exitCode, 0);
    // With no entry changed and no macro, these two notices are the whole output.
    EXPECT_EQ(show.out, English("CLI_NO_CHANGED_KEYS", "No changed keys.") + "\n" +
                            English("CLI_NO_MACROS", "No macros.") + "\n");
    EXPECT_EQ(show.err, "");
}

TEST_F(ToolCheckTest, NewReplacesAFileAndFailsWithOneLineWhereItCannotWrite) {
    // The five old bytes must be gone: a size of exactly 32,832 shows the file was replaced, not
    // extended.
    WriteBytes(Path("a.fwc"), std::vector<std::uint8_t>(5, 0xEE));
    ASSERT_EQ(Run({"new", "a.fwc"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("a.fwc")).size(), 32832u);

    const ToolRun run = Run({"new", "no-folder/a.fwc"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, IsOneErrorLine());
    EXPECT_THAT(run.err, HasSubstr("no-folder/a.fwc"));
}

TEST_F(ToolCheckTest, ExitCodesTellValidInvalidAndMissing) {
    WriteBytes(Path("valid.fwc"), RichProfile().Build());
    // Trailing bytes do not matter; the total size is not compared with the length.
    auto trailing = RichProfile().Build();
    trailing.resize(trailing.size() + 100, 0x55);
    WriteBytes(Path("trailing.fwc"), trailing);
    // One header byte changed, checksum left: a bad header.
    auto badHeader = RichProfile().Build();
    badHeader[4] = 4;
    WriteBytes(Path("bad-header.fwc"), badHeader);
    auto flagTwo = RichProfile().Build();
    flagTwo[30] = 2;
    // The checksum is raised by the same 2, so it still matches and the flag value alone makes the
    // header bad.
    flagTwo[31] = static_cast<std::uint8_t>(flagTwo[31] + 2);
    WriteBytes(Path("flag-two.fwc"), flagTwo);
    // One byte less than the fixed image of 32,832.
    WriteBytes(Path("short.fwc"), std::vector<std::uint8_t>(32831, 0));
    std::filesystem::create_directory(Path("folder.fwc"));

    struct Case {
        const char* file;
        int exitCode;
        std::string says;  // on standard error
    };
    const std::string formatError = English("PROFILE_FORMAT_ERROR", "PROFILE_FORMAT_ERROR");
    const Case cases[] = {
        {"valid.fwc", 0, ""},
        {"trailing.fwc", 0, ""},
        {"bad-header.fwc", 1,
         Utf8FromUtf16(
             FormatWithText(Utf16FromUtf8(formatError), Utf16FromUtf8("bad-header.fwc")))},
        {"flag-two.fwc", 1,
         Utf8FromUtf16(FormatWithText(Utf16FromUtf8(formatError), Utf16FromUtf8("flag-two.fwc")))},
        {"short.fwc", 1, "error: short.fwc: not a profile file"},
        {"missing.fwc", 2, "error: missing.fwc: no such file"},
        {"folder.fwc", 2, "error: folder.fwc: is a folder"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"check", c.file});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file;
        if (c.exitCode == 0) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
            // The expected text may stand anywhere in the line, so a prefix before it is accepted.
            EXPECT_THAT(run.err, HasSubstr(c.says));
        }
        // show and export refuse the same files with the same codes.
        if (c.exitCode != 0) {
            EXPECT_EQ(Run({"show", c.file}).exitCode, c.exitCode) << c.file;
            EXPECT_EQ(Run({"export", c.file}).exitCode, c.exitCode) << c.file;
        }
    }
}

TEST_F(ToolCheckTest, AnUnreadableFileGivesExitCode2) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    // The contents are valid, so the failure can only come from the permissions removed next.
    WriteBytes(Path("locked.fwc"), RichProfile().Build());
    ::chmod(Path("locked.fwc").c_str(), 0);
    const ToolRun run = Run({"check", "locked.fwc"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, IsOneErrorLine());
}

TEST_F(ToolCheckTest, ExportRefusesAFileShorterThanItsHeaderSays) {
    // A valid header that promises one macro the file does not hold.
    ProfileFileBytes bytes;
    // One macro of default values makes the header claim 32,832 + 16,512 = 49,344 bytes.
    bytes.AddMacro({});
    auto file = bytes.Build();
    // Keeps the whole image and 100 of the macro's 16,512 bytes.
    file.resize(32832 + 100);
    WriteBytes(Path("cut.fwc"), file);
    // The header is intact, so check passes; the commands that need the macro itself must fail,
    // and with nothing on standard output.
    ASSERT_EQ(Run({"check", "cut.fwc"}).exitCode, 0);
    for (const char* command : {"export", "show"}) {
        const ToolRun run = Run({command, "cut.fwc"});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_THAT(run.err, IsOneErrorLine()) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace tessarin::testing
