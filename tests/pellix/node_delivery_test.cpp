// Input reports of hidraw nodes reaching the callbacks, and writes reaching the nodes; socket
// pairs stand in for the nodes.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "descriptor_fixtures.h"
#include "event_recorder.h"
#include "pellix/hidraw/keyboard_nodes.h"
#include "pellix/selector.h"
#include "pellix/session.h"
#include "socket_pair.h"

namespace tessarin::pellix {
namespace {

using testing::EventRecorder;
using testing::kTagCons;
using testing::kTagCtrl;
using testing::kTagDel;
using testing::ReceivePacket;
using testing::SendPacket;
using testing::SocketPair;
using Bytes = std::vector<std::uint8_t>;

class SocketPairBackend final : public Backend {
  public:
    explicit SocketPairBackend(DeviceEvents& events) : nodes(events, nullptr) {}
    bool Start() override { return true; }
    int Write(Collection collection, std::span<const std::uint8_t> data) override {
        return nodes.Write(collection, data);
    }
    void Stop() override { nodes.RemoveAll(); }

    KeyboardNodes nodes;
};

Bytes Answer(std::uint8_t command) {
    Bytes report(64, 0);
    report[0] = 4;
    report[3] = command;
    report[63] = 0x7E;
    return report;
}

class NodeDelivery : public ::testing::Test {
  protected:
    void SetUp() override {
        EventRecorder::Instance().Reset();
        ASSERT_TRUE(session_.Start([this](DeviceEvents& events) {
            auto backend = std::make_unique<SocketPairBackend>(events);
            backend_ = backend.get();
            return backend;
        }));
    }
    void TearDown() override { session_.Stop(); }

    // Adds a node of keyboard "kb" described by a fixture, behind `pair`, and publishes it.
    void Attach(SocketPair& pair, const std::string& fixture, const std::string& path) {
        ASSERT_TRUE(backend_->nodes.Add("kb", path, pair.library,
                                        testing::DescriptorFixtureLayout(fixture)));
        backend_->nodes.Publish();
    }

    std::uint32_t Register(Collection collection, std::uint32_t tag,
                           RequestCallback callback = testing::RecordingCallback) {
        std::uint32_t cell = 0;
        EXPECT_EQ(session_.AsyncRead(SelectorOf(collection), callback, tag, 0x1234, &cell), 1);
        EXPECT_NE(cell, 0u);
        return cell;
    }

    Session session_;
    SocketPairBackend* backend_ = nullptr;
};

TEST_F(NodeDelivery, ControlAnswersReachCtrlAndConsumerCodesReachCons) {
    std::uint32_t ctrlNumber = Register(Collection::Control, kTagCtrl);
    Register(Collection::Consumer, kTagCons);
    SocketPair node;
    Attach(node, "one_interface", "/dev/hidraw7");

    SendPacket(node.device, {9, 1, 2});  // declared by no collection of ours
    SendPacket(node.device, {3, 0xFF, 0x02});
    SendPacket(node.device, Answer(0x03));

    auto control = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0].count, 64u);
    EXPECT_EQ(control[0].data, Answer(0x03));
    EXPECT_EQ(control[0].recordData, Answer(0x03));
    EXPECT_EQ(control[0].recordReportId, 4u);
    EXPECT_EQ(control[0].requestNumber, ctrlNumber);
    EXPECT_EQ(control[0].unitId, 0x1234u);
    EXPECT_NE(control[0].thread, std::this_thread::get_id());

    auto consumer = EventRecorder::Instance().WaitFor(kTagCons, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(consumer.size(), 1u);
    EXPECT_EQ(consumer[0].data, (Bytes{0xFF, 0x02}));  // the code first, its report id left out
    EXPECT_EQ(consumer[0].recordData, (Bytes{0xFF, 0x02}));
    EXPECT_EQ(consumer[0].recordReportId, 3u);
    EXPECT_EQ(consumer[0].recordUsagePage, 0x000C);

    // The arrival was told to the control read only, with the count.
    auto arrivals = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED, 1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].count, 1u);
    EXPECT_FALSE(arrivals[0].hasData);
    EXPECT_FALSE(arrivals[0].hasRecord);
    EXPECT_TRUE(EventRecorder::Instance().Seen(kTagCons, PELLIX_EVENT_KEYBOARDS_CHANGED).empty());
}

TEST_F(NodeDelivery, WritesGoToTheNodeAsTheDescriptorSays) {
    SocketPair node;
    Attach(node, "one_interface", "/dev/hidraw7");
    Bytes command = Answer(0x05);

    EXPECT_EQ(session_.WriteOne(SelectorOf(Collection::Control), command), 1);
    EXPECT_EQ(ReceivePacket(node.device), command);

    std::uint32_t cell = 0;
    EXPECT_EQ(session_.StatusWrite(SelectorOf(Collection::Bank), testing::RecordingCallback,
                                   kTagDel, Bytes{0x05, 0x02}, 7, &cell),
              1);
    EXPECT_NE(cell, 0u);
    EXPECT_EQ(ReceivePacket(node.device), (Bytes{0x05, 0x02}));

    // Report id 5 belongs to the bank, not to the control collection.
    EXPECT_EQ(session_.WriteOne(SelectorOf(Collection::Control), Bytes{0x05, 0x02}),
              PELLIX_ERROR_INVALID_ARGUMENT);
}

TEST_F(NodeDelivery, CollectionsSpreadOverTwoInterfacesMakeOneKeyboard) {
    Register(Collection::Control, kTagCtrl);
    Register(Collection::Consumer, kTagCons);
    SocketPair vendor;
    SocketPair consumer;
    Attach(vendor, "split_vendor_interface", "/dev/hidraw3");
    Attach(consumer, "split_consumer_interface", "/dev/hidraw4");
    EXPECT_EQ(session_.DeviceCount(SelectorOf(Collection::Control)), 1);
    EXPECT_EQ(session_.DeviceCount(SelectorOf(Collection::Bank)), 1);

    SendPacket(vendor.device, Answer(0x07));  // no report ids on this node
    SendPacket(consumer.device, {3, 0x01, 0x04});
    auto control = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0].data, Answer(0x07));
    EXPECT_EQ(control[0].recordReportId, 0u);
    auto codes = EventRecorder::Instance().WaitFor(kTagCons, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].data, (Bytes{0x01, 0x04}));

    // The command goes to the vendor node, behind hidraw's 0 for an unnumbered report.
    Bytes command = Answer(0x03);
    EXPECT_EQ(session_.WriteOne(SelectorOf(Collection::Control), command), 1);
    Bytes expected = command;
    expected.insert(expected.begin(), 0);
    EXPECT_EQ(ReceivePacket(vendor.device), expected);

    // The bank status is a feature report on the other node; a socket takes no feature
    // request, so the attempt shows as an I/O failure there.
    EXPECT_EQ(session_.WriteOne(SelectorOf(Collection::Bank), Bytes{0x05, 0x03}), PELLIX_ERROR_IO);
}

TEST_F(NodeDelivery, AWaitingConsumerCallbackDoesNotDelayAControlAnswer) {
    Register(Collection::Control, kTagCtrl);
    Register(Collection::Consumer, kTagCons, testing::HoldingCallback);
    SocketPair node;  // both collections on one node: the hardest case
    Attach(node, "one_interface", "/dev/hidraw7");

    SendPacket(node.device, {3, 0xFF, 0x02});
    ASSERT_TRUE(EventRecorder::Instance().WaitUntilHeld());
    SendPacket(node.device, {3, 0x01, 0x04});
    SendPacket(node.device, Answer(0x03));

    auto control = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 1);
    EXPECT_EQ(control.size(), 1u);
    // The consumer callback is still waiting: its second code has not been delivered.
    EXPECT_EQ(EventRecorder::Instance().Seen(kTagCons, PELLIX_EVENT_DATA).size(), 1u);
    EventRecorder::Instance().OpenGate();
    EXPECT_EQ(EventRecorder::Instance().WaitFor(kTagCons, PELLIX_EVENT_DATA, 2).size(), 2u);
}

TEST_F(NodeDelivery, PlugAndUnplugReachTheControlReadAndResendTheStatus) {
    Register(Collection::Control, kTagCtrl);
    std::uint32_t cell = 0;
    EXPECT_EQ(session_.StatusWrite(SelectorOf(Collection::Bank), testing::RecordingCallback,
                                   kTagDel, Bytes{0x05, 0x03}, 7, &cell),
              0);  // no keyboard yet: kept for its arrival

    auto node = std::make_unique<SocketPair>();
    Attach(*node, "one_interface", "/dev/hidraw7");
    EXPECT_EQ(ReceivePacket(node->device), (Bytes{0x05, 0x03}));
    backend_->nodes.Remove("/dev/hidraw7");
    backend_->nodes.Publish();

    auto changes = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED, 2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].count, 1u);
    EXPECT_EQ(changes[1].count, 0u);
    EXPECT_EQ(session_.DeviceCount(SelectorOf(Collection::Control)), 0);

    // Once deleted, the status is not sent at the next arrival.
    EXPECT_EQ(session_.Delete(cell), 1);
    EXPECT_EQ(session_.Delete(cell), 0);
    SocketPair again;
    Attach(again, "one_interface", "/dev/hidraw8");
    EXPECT_EQ(session_.WriteOne(SelectorOf(Collection::Control), Answer(0x01)), 1);
    EXPECT_EQ(ReceivePacket(again.device), Answer(0x01));  // the first packet is the command
}

TEST_F(NodeDelivery, ReportsWithoutIdsBesideANumberedFeatureReport) {
    Register(Collection::Control, kTagCtrl);
    SocketPair vendor;
    SocketPair consumer;
    Attach(vendor, "numbered_feature_only", "/dev/hidraw3");
    Attach(consumer, "unnumbered_consumer_and_bank", "/dev/hidraw4");

    SendPacket(vendor.device, Answer(0x07));
    auto control = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0].data, Answer(0x07));

    Bytes command = Answer(0x03);
    EXPECT_EQ(session_.WriteOne(SelectorOf(Collection::Control), command), 1);
    Bytes expected = command;
    expected.insert(expected.begin(), 0);
    EXPECT_EQ(ReceivePacket(vendor.device), expected);

    // The bank status 05 02 reaches a one-byte report without an id as 02.
    std::uint32_t cell = 0;
    EXPECT_EQ(session_.StatusWrite(SelectorOf(Collection::Bank), testing::RecordingCallback,
                                   kTagDel, Bytes{0x05, 0x02}, 7, &cell),
              1);
    EXPECT_EQ(ReceivePacket(consumer.device), (Bytes{0x00, 0x02}));
}

TEST_F(NodeDelivery, AReplugThatOneScanSeesAsTheSameSetResendsTheStatus) {
    Register(Collection::Control, kTagCtrl);
    SocketPair first;
    Attach(first, "one_interface", "/dev/hidraw7");
    std::uint32_t cell = 0;
    EXPECT_EQ(session_.StatusWrite(SelectorOf(Collection::Bank), testing::RecordingCallback,
                                   kTagDel, Bytes{0x05, 0x03}, 7, &cell),
              1);
    EXPECT_EQ(ReceivePacket(first.device), (Bytes{0x05, 0x03}));

    // Unplugged and plugged in again between two scans: the same keyboard at the same path.
    SocketPair second;
    backend_->nodes.Remove("/dev/hidraw7");
    Attach(second, "one_interface", "/dev/hidraw7");
    EXPECT_EQ(ReceivePacket(second.device), (Bytes{0x05, 0x03}));
    EXPECT_EQ(session_.DeviceCount(SelectorOf(Collection::Control)), 1);
}

TEST_F(NodeDelivery, AResumeResendsTheStatus) {
    SocketPair node;
    Attach(node, "one_interface", "/dev/hidraw7");
    std::uint32_t cell = 0;
    EXPECT_EQ(session_.StatusWrite(SelectorOf(Collection::Bank), testing::RecordingCallback,
                                   kTagDel, Bytes{0x05, 0x02}, 7, &cell),
              1);
    EXPECT_EQ(ReceivePacket(node.device), (Bytes{0x05, 0x02}));

    session_.OnResume();
    EXPECT_EQ(ReceivePacket(node.device), (Bytes{0x05, 0x02}));
}

TEST_F(NodeDelivery, AKeyboardThatTakesNothingDoesNotHoldUpItsArrival) {
    std::uint32_t cell = 0;
    EXPECT_EQ(session_.StatusWrite(SelectorOf(Collection::Bank), testing::RecordingCallback,
                                   kTagDel, Bytes{0x05, 0x03}, 7, &cell),
              0);
    // A node whose queue is full: every further write blocks until the device reads.
    SocketPair node;
    std::size_t queued = 0;
    const Bytes filler(64, 0xEE);
    while (::send(node.library, filler.data(), filler.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0) {
        ++queued;
    }
    ASSERT_GT(queued, 0u);

    // The arrival is told from here, as the monitor thread tells it: it returns although the
    // status write cannot go out yet.
    Attach(node, "one_interface", "/dev/hidraw7");
    EXPECT_EQ(session_.DeviceCount(SelectorOf(Collection::Bank)), 1);

    for (std::size_t i = 0; i < queued; ++i) {
        ASSERT_EQ(ReceivePacket(node.device), filler);
    }
    EXPECT_EQ(ReceivePacket(node.device), (Bytes{0x05, 0x03}));
}

}  // namespace
}  // namespace tessarin::pellix
