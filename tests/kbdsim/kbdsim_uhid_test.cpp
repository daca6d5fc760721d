/*
 * Runs the simulator's uhid keyboard against UhidKernel objects that play the kernel's side of
 * each device. Output and feature reports are sent in through a kernel object, and the events the
 * keyboard emits are read back in order with Next(). The same server also listens on a ctl socket,
 * which the tests use to compare answers, inject faults, unplug the keyboard and press keys. Since
 * Next() hands out events in sequence, a test must first consume the UHID_CREATE2 of each
 * interface it reads before it can look at later events.
 */
#include <gtest/gtest.h>
#include <linux/input.h>
#include <pthread.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "kbdsim/factory_state.h"
#include "kbdsim/sim_client.h"
#include "kbdsim/sim_server.h"
#include "kbdsim/uhid_kernel.h"
#include "kbdsim/uhid_keyboard.h"
#include "kbdsim/uhid_layouts.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a descriptor fixture the device library's tests parse.
Bytes FixtureDescriptor(const std::string& name) {
    // The folder is a string macro set by the build. A file that cannot be opened gives an empty
    // result, which then fails the comparison with the real descriptor.
    std::ifstream file(std::string(PELLIX_FIXTURE_FOLDER) + "/" + name + ".hex");
    Bytes bytes;
    std::string line;
    while (std::getline(file, line)) {
        // Drops a trailing comment: "05 0C # note" yields the two bytes 5 and 12. Without a '#',
        // find returns npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            // Words are read as hexadecimal; one that does not start with a hex number makes stoul
            // throw and so fails the test.
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
        }
    }
    return bytes;
}

// The uhid structs hold their strings as unsigned byte arrays. The bytes must end in a zero, since
// the string is built up to the first one.
std::string Text(const std::uint8_t* bytes) {
    return reinterpret_cast<const char*>(bytes);
}

// Puts one byte before the 64 of the report, 65 in all, the form in which hidraw passes on a
// report without a number of its own.
Bytes WithPrefix(std::uint8_t id, const Report& report) {
    Bytes data{id};
    data.insert(data.end(), report.begin(), report.end());
    return data;
}

// The serving loop on a thread of this process, with socket pairs for its uhid devices and
// its ctl socket in a fresh folder.
class KbdsimUhidTest : public ::testing::Test {
  protected:
    // Can be called again within one test, but only after TearDown() has joined the previous
    // server thread, because that thread uses the keyboard and the state being replaced here.
    void Start(std::string_view layoutName) {
        layout_ = kbdsim::FindUhidLayout(layoutName);
        ASSERT_NE(layout_, nullptr);
        client_.reset();
        keyboard_.reset();
        kernels_.clear();
        std::vector<int> ends;
        for (std::size_t i = 0; i < layout_->interfaces.size(); ++i) {
            kernels_.push_back(std::make_unique<UhidKernel>());
            // Each kernel keeps one end and the keyboard gets the other, in the order of the
            // layout's interfaces, so Kernel(i) always faces interface i.
            ends.push_back(kernels_.back()->TakeDeviceEnd());
        }
        state_.memory = kbdsim::FactoryMemory({});
        keyboard_ = std::make_unique<kbdsim::UhidKeyboard>(*layout_, std::move(ends));
        // Presence is set before the serving thread exists, so UHID_CREATE2 is the first event a
        // test finds on each kernel.
        keyboard_->SetPresent(true);
        options_.socketPath = (folder_ / "kbd.sock").string();
        options_.device = keyboard_.get();
        // The thread starts with the signal blocked, so it can be stopped at any time.
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGTERM);
        sigset_t before;
        // A new thread inherits the signal mask of its creator. SIGTERM is therefore blocked
        // around the creation only, and the test thread gets its earlier mask back right after.
        pthread_sigmask(SIG_BLOCK, &stop, &before);
        server_ = std::thread([this] { exitCode_ = kbdsim::RunServer(state_, options_); });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        // The thread may not be listening yet, so the connection is retried, yielding in between,
        // until it succeeds or 5000 attempts are used up.
        for (int i = 0; i < 5000 && !client_; ++i) {
            auto client = std::make_unique<SimClient>(folder_ / "kbd.sock");
            if (client->connected()) {
                client_ = std::move(client);
            } else {
                std::this_thread::yield();
            }
        }
        ASSERT_TRUE(client_) << "the server did not start";
    }

    void TearDown() override {
        // Tests that loop over layouts call TearDown() themselves and the framework calls it again
        // at the end; after the join the thread is no longer joinable and the second call does
        // nothing.
        if (server_.joinable()) {
            // The signal is aimed at the server thread alone. It must not have been joined yet, as
            // its handle would no longer be valid.
            pthread_kill(server_.native_handle(), SIGTERM);
            server_.join();
            EXPECT_EQ(exitCode_, 0);
        }
    }

    // A ctl command over the socket; true when taken.
    bool Ctl(const std::string& command) {
        // The command goes out as its bare characters, with no terminating zero; the message
        // header carries the length.
        if (!client_->Send(
                simwire::Kind::Control, simwire::Collection::None,
                std::span(reinterpret_cast<const std::uint8_t*>(command.data()), command.size()))) {
            return false;
        }
        // Other messages, such as report answers or presence messages, may be queued ahead of the
        // reply. They are read and discarded here, so a test that needs one has to receive it
        // before calling Ctl.
        for (;;) {
            std::optional<SimMessage> message = client_->Receive();
            if (!message) {
                return false;
            }
            if (message->kind == simwire::Kind::ControlReply) {
                // The first byte of the reply is the result, and 0 means the command was taken.
                return !message->payload.empty() && message->payload[0] == 0;
            }
        }
    }

    UhidKernel& Kernel(std::size_t interface) { return *kernels_.at(interface); }

    // Members are destroyed from last to first, so the client and the keyboard go before the
    // kernels and the folder.
    TempFolder folder_;
    const kbdsim::UhidLayout* layout_ = nullptr;
    std::vector<std::unique_ptr<UhidKernel>> kernels_;
    kbdsim::SimulatorState state_;
    std::unique_ptr<kbdsim::UhidKeyboard> keyboard_;
    kbdsim::ServerOptions options_;
    std::unique_ptr<SimClient> client_;
    std::thread server_;
    // Written by the server thread and read only after the join, so it needs no lock. It stays -1
    // until a server has returned.
    int exitCode_ = -1;
};

struct LayoutCase {
    const char* layout;
    std::vector<std::string> fixtures;  // one for each uhid device
};

TEST(KbdsimUhidLayout, CreateCarriesTheIdsAndTheFixtureDescriptors) {
    const LayoutCase cases[] = {
        {"one-interface", {"one_interface"}},
        {"split", {"split_vendor_interface", "split_consumer_interface"}},
        {"numbered-feature", {"numbered_feature_only", "split_consumer_interface"}},
    };
    for (const LayoutCase& c : cases) {
        const kbdsim::UhidLayout* layout = kbdsim::FindUhidLayout(c.layout);
        ASSERT_NE(layout, nullptr) << c.layout;
        // Has to hold before the loops below, which use one index for both the fixtures and the
        // interfaces.
        ASSERT_EQ(layout->interfaces.size(), c.fixtures.size()) << c.layout;
        std::vector<std::unique_ptr<UhidKernel>> kernels;
        std::vector<int> ends;
        for (std::size_t i = 0; i < c.fixtures.size(); ++i) {
            kernels.push_back(std::make_unique<UhidKernel>());
            ends.push_back(kernels.back()->TakeDeviceEnd());
        }
        kbdsim::UhidKeyboard keyboard(*layout, std::move(ends));
        keyboard.SetPresent(true);
        for (std::size_t i = 0; i < c.fixtures.size(); ++i) {
            std::unique_ptr<uhid_event> event = kernels[i]->Next();
            ASSERT_TRUE(event) << c.layout << " " << i;
            ASSERT_EQ(event->type, UHID_CREATE2) << c.layout << " " << i;
            const uhid_create2_req& create = event->u.create2;
            EXPECT_EQ(create.bus, BUS_USB);
            EXPECT_EQ(create.vendor, 0x0C45u);
            EXPECT_EQ(create.product, 0x7650u);
            EXPECT_FALSE(Text(create.name).empty());
            // One keyboard: the same unique string and phys up to the interface.
            EXPECT_EQ(Text(create.uniq), "tessarin-kbdsim");
            EXPECT_EQ(Text(create.phys), "tessarin-kbdsim/input" + std::to_string(i));
            // rd_data is a fixed-size array, of which only the first rd_size bytes belong to the
            // descriptor.
            Bytes descriptor(create.rd_data, create.rd_data + create.rd_size);
            EXPECT_EQ(descriptor, FixtureDescriptor(c.fixtures[i])) << c.layout << " " << i;
        }
    }
    // An unknown name gives a null pointer, the result Start() checks for.
    EXPECT_EQ(kbdsim::FindUhidLayout("two-interfaces"), nullptr);
}

TEST_F(KbdsimUhidTest, AnOutputStatusReadIsAnsweredOnTheControlCollection) {
    struct Case {
        const char* layout;
        bool numbered;  // the control report carries id 4, else hidraw puts 0 before it
    };
    for (const Case c : {Case{"one-interface", true}, Case{"split", false}}) {
        SCOPED_TRACE(c.layout);
        Start(c.layout);
        for (std::size_t i = 0; i < kernels_.size(); ++i) {
            ASSERT_EQ(Kernel(i).Next()->type, UHID_CREATE2);
        }
        const Report request = MakeRequest(3, 48, 0);
        // The answer over the socket serves as the reference for the one through uhid. It also
        // appears on kernel 0 and must be taken from there first, or it would be mistaken for the
        // answer to the output report.
        std::optional<SimMessage> viaSocket = client_->Exchange(request);
        ASSERT_TRUE(viaSocket);
        std::unique_ptr<uhid_event> echoed = Kernel(0).Next();
        ASSERT_TRUE(echoed);
        EXPECT_EQ(InputData(*echoed), viaSocket->payload) << "the socket's answer goes out too";

        // With numbered reports the leading 4 is already the report id. Otherwise a 0 goes before
        // it, and the 4 is plain data.
        ASSERT_TRUE(Kernel(0).SendOutput(c.numbered ? Bytes(request.begin(), request.end())
                                                    : WithPrefix(0, request)));
        std::unique_ptr<uhid_event> answer = Kernel(0).Next();
        ASSERT_TRUE(answer);
        Bytes data = InputData(*answer);
        ASSERT_EQ(data.size(), 64u);
        EXPECT_EQ(data[0], 4);
        EXPECT_EQ(data[3], 3) << "command echoed";
        EXPECT_EQ(data[7], 0) << "status";
        EXPECT_EQ(data, viaSocket->payload);
        // Start() assigns a new thread to server_ on the next pass, and assigning over a joinable
        // thread ends the program.
        TearDown();
    }
}

TEST_F(KbdsimUhidTest, ADroppedAnswerNeverReachesTheKernel) {
    Start("one-interface");
    ASSERT_EQ(Kernel(0).Next()->type, UHID_CREATE2);
    ASSERT_TRUE(Ctl("fault drop 1"));
    const Report dropped = MakeRequest(3, 48, 0);
    // The two requests differ only in the length they ask for, 48 against 16. The answer echoes it
    // in byte 4, which tells whose answer arrived.
    const Report answered = MakeRequest(3, 16, 0);
    ASSERT_TRUE(Kernel(0).SendOutput(dropped));
    ASSERT_TRUE(Kernel(0).SendOutput(answered));
    std::unique_ptr<uhid_event> answer = Kernel(0).Next();
    ASSERT_TRUE(answer);
    Bytes data = InputData(*answer);
    ASSERT_EQ(data.size(), 64u);
    EXPECT_EQ(data[4], 16) << "the first answer is the second report's";
}

TEST_F(KbdsimUhidTest, UnplugDestroysEveryDeviceAndPlugCreatesThemAgain) {
    Start("split");
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(Kernel(i).Next()->type, UHID_CREATE2);
    }
    // The kernel ends stay open throughout, so the destroy and the later create arrive on the same
    // objects.
    ASSERT_TRUE(Ctl("unplug"));
    for (std::size_t i = 0; i < 2; ++i) {
        std::unique_ptr<uhid_event> event = Kernel(i).Next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->type, UHID_DESTROY) << i;
    }
    ASSERT_TRUE(Ctl("plug"));
    for (std::size_t i = 0; i < 2; ++i) {
        std::unique_ptr<uhid_event> event = Kernel(i).Next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->type, UHID_CREATE2) << i;
        EXPECT_EQ(event->u.create2.vendor, 0x0C45u);
    }
}

TEST_F(KbdsimUhidTest, AKeyPressIsAnInputReportOnTheConsumerCollection) {
    struct Case {
        const char* layout;
        std::size_t consumerInterface;
    };
    for (const Case c : {Case{"one-interface", 0}, Case{"split", 1}}) {
        SCOPED_TRACE(c.layout);
        Start(c.layout);
        for (std::size_t i = 0; i < kernels_.size(); ++i) {
            ASSERT_EQ(Kernel(i).Next()->type, UHID_CREATE2);
        }
        // Both commands are sent before anything is read, so this also checks that a press makes a
        // single report and that the order is kept.
        ASSERT_TRUE(Ctl("press profile"));
        ASSERT_TRUE(Ctl("code 0x1234"));
        std::unique_ptr<uhid_event> profile = Kernel(c.consumerInterface).Next();
        std::unique_ptr<uhid_event> raw = Kernel(c.consumerInterface).Next();
        ASSERT_TRUE(profile && raw);
        // Report id 3 is followed by a 16-bit code, low byte first: 0x1234 arrives as 0x34, 0x12,
        // and the profile key is 0x0402.
        EXPECT_EQ(InputData(*profile), (Bytes{3, 0x02, 0x04}));
        EXPECT_EQ(InputData(*raw), (Bytes{3, 0x34, 0x12}));
        TearDown();
    }
}

TEST_F(KbdsimUhidTest, TheBankStatusArrivesAsAFeatureReportAndReadsBack) {
    Start("split");
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(Kernel(i).Next()->type, UHID_CREATE2);
    }
    std::unique_ptr<uhid_event> set = MakeEvent(UHID_SET_REPORT);
    // The request id is chosen by the kernel's side and must come back in the reply. Each request
    // here uses another one, so a stale reply would be noticed.
    set->u.set_report.id = 41;
    set->u.set_report.rnum = 5;
    set->u.set_report.rtype = UHID_FEATURE_REPORT;
    // The size counts the report id in data[0] as well as the one value byte behind it.
    set->u.set_report.size = 2;
    set->u.set_report.data[0] = 5;
    set->u.set_report.data[1] = 7;
    ASSERT_TRUE(Kernel(1).Send(*set));
    std::unique_ptr<uhid_event> setReply = Kernel(1).Next();
    ASSERT_TRUE(setReply);
    ASSERT_EQ(setReply->type, UHID_SET_REPORT_REPLY);
    EXPECT_EQ(setReply->u.set_report_reply.id, 41u);
    EXPECT_EQ(setReply->u.set_report_reply.err, 0);

    std::unique_ptr<uhid_event> get = MakeEvent(UHID_GET_REPORT);
    get->u.get_report.id = 42;
    get->u.get_report.rnum = 5;
    get->u.get_report.rtype = UHID_FEATURE_REPORT;
    ASSERT_TRUE(Kernel(1).Send(*get));
    std::unique_ptr<uhid_event> getReply = Kernel(1).Next();
    ASSERT_TRUE(getReply);
    ASSERT_EQ(getReply->type, UHID_GET_REPORT_REPLY);
    EXPECT_EQ(getReply->u.get_report_reply.id, 42u);
    EXPECT_EQ(getReply->u.get_report_reply.err, 0);
    // The read returns the id and the value stored by the set request above, in the same two-byte
    // form.
    EXPECT_EQ(Bytes(getReply->u.get_report_reply.data,
                    getReply->u.get_report_reply.data + getReply->u.get_report_reply.size),
              (Bytes{5, 7}));

    // A report the interface does not declare is refused.
    get->u.get_report.id = 43;
    // Only the id and the report number change; the rest of the earlier get request is reused.
    get->u.get_report.rnum = 9;
    ASSERT_TRUE(Kernel(1).Send(*get));
    std::unique_ptr<uhid_event> refused = Kernel(1).Next();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->u.get_report_reply.err, 0);
}

}  // namespace
}  // namespace tessarin::testing
