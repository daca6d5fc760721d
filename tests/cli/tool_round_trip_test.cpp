#include <gmock/gmock.h>

#include <mutex>

#include "model/profile/profile_file.h"
#include "profile_file_bytes.h"
#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

class ToolRoundTripTest : public ToolTest {
  protected:
    // export, then import from a file and from standard input: both give the same bytes.
    void ExpectRoundTrip(const std::string& name) {
        const auto original = ReadBytes(Path(name));
        const ToolRun exported = Run({"export", name});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        ASSERT_EQ(exported.err, "");
        WriteText(Path(name + ".json"), exported.out);

        const ToolRun fromFile = Run({"import", name + ".json", name + ".1"});
        ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out + fromFile.err, "");
        EXPECT_TRUE(ReadBytes(Path(name + ".1")) == original) << name << " from a file";

        const ToolRun fromInput = Run({"import", "-", name + ".2"}, exported.out);
        ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
        EXPECT_TRUE(ReadBytes(Path(name + ".2")) == original) << name << " from standard input";
    }
};

TEST_F(ToolRoundTripTest, DefaultFile) {
    ASSERT_EQ(Run({"new", "default.fwc"}).exitCode, 0);
    ExpectRoundTrip("default.fwc");
}

TEST_F(ToolRoundTripTest, RichFileWithStringsMacrosAndReservedFields) {
    WriteBytes(Path("rich.fwc"), RichProfile().Build());
    ExpectRoundTrip("rich.fwc");
}

// A model as the editors can leave it: a launch entry whose string was released (parameter
// 0) ahead of one that has its string, and a string left on an entry that became a plain key
// assignment. The writer packs neither, but the second still counts in the pool size.
TEST_F(ToolRoundTripTest, FileWrittenFromAModelWithReleasedAndLeftOverStrings) {
    {
        std::lock_guard lock(ModelLock());
        FreeModel();
        ASSERT_TRUE(NewProfileImage({}, 0, ImageDestination::Model));
        ModelState& model = Model();
        model.image->entries[EntryIndex(0, 10)] = {kActionLaunch, 0, 0, 0, 0};
        model.image->entries[EntryIndex(1, 11)] = {kActionText, 0, 0, 0, 0};
        model.strings[EntryIndex(1, 11)] = {u"typed", 12};
        model.image->entries[EntryIndex(2, 12)] = {kActionKey, 0, 0x1E, 0, 0};
        model.strings[EntryIndex(2, 12)] = {u"/bin/true", 20};
        model.stringBytes = 32;
        MacroBlock macro{};
        macro.loopCount = 1;
        macro.macroId = 1;
        model.macros.push_back(macro);
        ASSERT_TRUE(SaveProfileFile(Path("model.fwc"), false));
        FreeModel();
    }
    ExpectRoundTrip("model.fwc");
}

}  // namespace
}  // namespace tessarin::testing
