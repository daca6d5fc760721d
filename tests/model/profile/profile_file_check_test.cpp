/*
 * Exercises CheckProfileFile through its return value and the messages it shows. Sound headers
 * give 1, broken ones give 0 with exactly one message, missing files and unusable sizes give 0
 * silently, and unreadable paths give -2 silently. The fixture writes altered copies of the
 * default image to a temporary file while a sink records the messages. An edit to header bytes 0
 * to 30 has to be resealed, or the checksum is what fails.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "common/message_sink.h"
#include "common/text.h"
#include "model/profile/profile_file.h"
#include "presentation/language/language.h"
#include "profile_test_support.h"

namespace tessarin {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

// Registers itself for its own lifetime, so messages from the tested code land here. The three
// vectors grow together: the same index in them describes one message.
class RecordingSink : public MessageSink {
  public:
    RecordingSink() { SetMessageSink(this); }
    ~RecordingSink() override { SetMessageSink(nullptr); }
    MessageAnswer Show(const Message& message) override {
        keys.emplace_back(message.key);
        texts.push_back(message.text);
        buttons.push_back(message.buttons);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> keys;
    std::vector<std::u16string> texts;
    std::vector<MessageButtons> buttons;
};

class CheckProfileFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const Bytes& bytes) {
        const auto path = paths_.temp() / "checked.fwc";
        WriteBytes(path, bytes);
        return path;
    }
    // Members are destroyed in reverse order, so the sink is unregistered before the temporary
    // paths go.
    ScopedAppPaths paths_;
    RecordingSink sink_;
};

TEST_F(CheckProfileFileTest, AcceptsSoundHeadersWhateverTheFileLength) {
    Bytes bytes = DefaultImageBytes();
    EXPECT_EQ(CheckProfileFile(Write(bytes)), 1);
    bytes.resize(bytes.size() + 5000, 0x5A);  // trailing bytes
    EXPECT_EQ(CheckProfileFile(Write(bytes)), 1);
    bytes = DefaultImageBytes();
    SetCounts(bytes, 100, 1000);  // promises far more than the file holds
    // Flag 1 passes as well as 0, and 100 is the highest macro count that passes; 101 and flag 2
    // are refused below.
    bytes[30] = 1;
    Seal(bytes);
    EXPECT_EQ(CheckProfileFile(Write(bytes)), 1);
    EXPECT_TRUE(sink_.keys.empty());
}

TEST_F(CheckProfileFileTest, BadHeadersGiveZeroAndOneFormatMessage) {
    // Each breaks one rule and reseals the checksum, except where the checksum is the point.
    const std::function<void(Bytes&)> breakers[] = {
        [](Bytes& b) { SetCounts(b, 101, 0); },
        [](Bytes& b) {
            b[30] = 2;
            Seal(b);
        },
        [](Bytes& b) { b[20] = 1; },
        [](Bytes& b) { b[31] ^= 0x01; },
        [](Bytes& b) {
            // Stores 44 46 instead of 46 44. The byte sum stays the same, so the checksum cannot
            // reveal the swap.
            PutU16(b, 0, 0x4644);
            Seal(b);
        },
        [](Bytes& b) {
            PutU16(b, 2, 33);
            Seal(b);
        },
        [](Bytes& b) {
            PutU16(b, 4, 2);
            Seal(b);
        },
        [](Bytes& b) {
            PutU16(b, 6, 0);
            Seal(b);
        },
        [](Bytes& b) {
            PutU16(b, 12, 2047);
            Seal(b);
        },
        [](Bytes& b) {
            PutU32(b, 8, 32831);
            Seal(b);
        },
        [](Bytes& b) {
            // Claims room for one macro while the macro count stays 0.
            PutU32(b, 8, 32832 + 16512);
            Seal(b);
        },
        [](Bytes& b) {
            // The total only matches when the sum wraps around 32 bits.
            PutU16(b, 14, 100);
            // 100 * 16512 + 4293323264 + 32832 = 4295007296, which is 40000 more than 2^32.
            PutU32(b, 16, 4293323264u);
            PutU32(b, 8, 40000);
            Seal(b);
        },
    };
    int index = 0;
    for (const auto& breaker : breakers) {
        SCOPED_TRACE(index++);
        Bytes bytes = DefaultImageBytes();
        breaker(bytes);
        const auto path = Write(bytes);
        sink_.keys.clear();
        sink_.texts.clear();
        sink_.buttons.clear();
        EXPECT_EQ(CheckProfileFile(path), 0);
        ASSERT_EQ(sink_.keys.size(), 1u);
        EXPECT_EQ(sink_.keys[0], "PROFILE_FORMAT_ERROR");
        EXPECT_EQ(sink_.texts[0],
                  FormatWithText(LangText("PROFILE_FORMAT_ERROR"), Utf16FromUtf8(path.string())));
        EXPECT_EQ(sink_.buttons[0], MessageButtons::Ok);
    }
}

TEST_F(CheckProfileFileTest, MissingShortAndUnreadableFilesGiveNoMessage) {
    EXPECT_EQ(CheckProfileFile(paths_.temp() / "missing.fwc"), 0);
    Bytes shortFile = DefaultImageBytes();
    shortFile.resize(32831);
    EXPECT_EQ(CheckProfileFile(Write(shortFile)), 0);
    const auto huge = Write(DefaultImageBytes());
    // The header stays sound, so the size alone is refused. The shift is done in uintmax_t because
    // 1 << 32 does not fit an int.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 32);  // sparse: no disk space used
    EXPECT_EQ(CheckProfileFile(huge), 0);
    EXPECT_EQ(CheckProfileFile(paths_.temp().path()), -2);  // a folder cannot be read as a file
    // Root can open a file whatever its mode, so this case only works for other users.
    if (::geteuid() != 0) {
        const auto path = Write(DefaultImageBytes());
        ::chmod(path.c_str(), 0);
        EXPECT_EQ(CheckProfileFile(path), -2);
    }
    EXPECT_TRUE(sink_.keys.empty());
}

}  // namespace
}  // namespace tessarin
