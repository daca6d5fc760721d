// Reading descriptors and the results of writes to nodes; real files and socket pairs stand in
// for sysfs and the nodes.
#include <gtest/gtest.h>
#include <linux/hid.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "descriptor_fixtures.h"
#include "pellix.h"
#include "pellix/hidraw/hidraw_ioctl.h"
#include "pellix/hidraw/hidraw_node.h"
#include "socket_pair.h"
#include "support/temp_folder.h"

namespace tessarin::pellix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Way = DescriptorReadPlan::Way;

TEST(PlanDescriptorRead, AsksForTheReportedSizeAndReadsTheLargestFromSysfs) {
    const struct {
        int reported;
        Way way;
        std::uint32_t size;
    } cases[] = {
        {-1, Way::Refuse, 0},
        {0, Way::Ioctl, 0},
        {108, Way::Ioctl, 108},
        {HID_MAX_DESCRIPTOR_SIZE - 1, Way::Ioctl, HID_MAX_DESCRIPTOR_SIZE - 1},
        // HIDIOCGRDESC refuses 4096: asking for it would make the interface vanish.
        {HID_MAX_DESCRIPTOR_SIZE, Way::Sysfs, HID_MAX_DESCRIPTOR_SIZE},
        {HID_MAX_DESCRIPTOR_SIZE + 1, Way::Refuse, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        DescriptorReadPlan plan = PlanDescriptorRead(c.reported);
        EXPECT_EQ(plan.way, c.way);
        if (plan.way != Way::Refuse) {
            EXPECT_EQ(plan.size, c.size);
        }
    }
}

TEST(ReadDescriptorFile, TakesAFileOfExactlyTheReportedSize) {
    testing::TempFolder folder;
    // A real capture padded to the largest size with long items the parser skips.
    Bytes largest = testing::DescriptorFixtureBytes("one_interface");
    while (largest.size() + 258 <= HID_MAX_DESCRIPTOR_SIZE) {
        largest.insert(largest.end(), {0xFE, 0xFF, 0x10});
        largest.resize(largest.size() + 255, 0xA5);
    }
    largest.resize(HID_MAX_DESCRIPTOR_SIZE, 0x00);  // zero bytes: empty main items
    testing::WriteBytes(folder / "report_descriptor", largest);
    std::optional<Bytes> read = ReadDescriptorFile(folder / "report_descriptor", 4096);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, largest);
    EXPECT_EQ(ParseReportDescriptor(*read).layout.Present(), kEveryCollection);

    EXPECT_FALSE(ReadDescriptorFile(folder / "report_descriptor", 4095));  // longer than told
    testing::WriteBytes(folder / "short", Bytes(100, 0));
    EXPECT_FALSE(ReadDescriptorFile(folder / "short", 4096));
    EXPECT_FALSE(ReadDescriptorFile(folder / "missing", 4096));
}

TEST(WriteFailure, AKeyboardLeavingIsNoKeyboard) {
    for (int error : {ENODEV, ESHUTDOWN, EPIPE}) {
        EXPECT_EQ(WriteFailure(error), 0) << error;
    }
    for (int error : {EIO, EINVAL, ETIMEDOUT, EAGAIN}) {
        EXPECT_EQ(WriteFailure(error), PELLIX_ERROR_IO) << error;
    }
}

class NoListener final : public NodeListener {
  public:
    void OnNodeInput(Collection, std::span<const std::uint8_t>, std::uint8_t) override {}
    void OnNodeLost() override {}
};

TEST(HidrawNodeWrite, ANodeWhoseDeviceHasGoneReturnsNoKeyboard) {
    // The far end closed: the write fails with EPIPE, as a keyboard does while it leaves.
    std::signal(SIGPIPE, SIG_IGN);
    NoListener listener;
    auto pair = std::make_unique<testing::SocketPair>();
    // No reader: the node has not noticed the loss when it writes.
    HidrawNode node(pair->library, testing::DescriptorFixtureLayout("one_interface"), listener);
    Bytes command(64, 0);
    command[0] = 4;
    EXPECT_EQ(node.Write(Collection::Control, command), 1);
    EXPECT_EQ(testing::ReceivePacket(pair->device), command);
    pair.reset();
    EXPECT_EQ(node.Write(Collection::Control, command), 0);
    EXPECT_EQ(node.Write(Collection::Bank, Bytes{5, 2}), 0);
}

}  // namespace
}  // namespace tessarin::pellix
