// Transfers of several threads share the one transport: one report in flight, sessions never
// interleaved, every answer to its own waiter.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "common/byte_order.h"
#include "device/commands/device_commands.h"
#include "device/transport/fake_library_test.h"

namespace tessarin::testing {
namespace {

using SessionSerialisationTest = FakeLibraryTest;

std::vector<std::uint8_t> CommandsSent() {
    std::vector<std::uint8_t> commands;
    for (const SentReport& sent : FakePellix::Instance().Sent()) {
        commands.push_back(sent.bytes[3]);
    }
    return commands;
}

// A status read on a thread of its own, started at once and reading when told. (A thread
// started after another has ended may get the same id; this one cannot.)
class StandbyReader {
  public:
    StandbyReader() {
        std::thread([go = go_.get_future(), done = done_]() mutable {
            go.wait();
            DeviceStatus status;
            done->set_value(ReadDeviceStatus(status));
        }).detach();
    }

    // False when the read fails or does not end within 10 s.
    bool Read() {
        std::future<int> result = done_->get_future();
        go_.set_value();
        return result.wait_for(10s) == std::future_status::ready && result.get() == 1;
    }

  private:
    std::promise<void> go_;
    std::shared_ptr<std::promise<int>> done_ = std::make_shared<std::promise<int>>();
};

TEST_F(SessionSerialisationTest, SessionsAndReadsOfFourThreads) {
    constexpr int kRounds = 25;
    std::atomic<int> failures{0};
    auto sessionWriter = [&](std::uint16_t address) {
        const std::vector<std::uint8_t> bytes(42, static_cast<std::uint8_t>(address));
        for (int round = 0; round < kRounds; ++round) {
            DeviceSession session;
            failures += session.beginResult() != 1;
            for (int i = 0; i < 3; ++i) {
                failures += WriteSettingsBlock(bytes, address) != 1;
            }
            failures += session.End() != 1;
        }
    };
    auto reader = [&](std::uint16_t address) {
        for (int round = 0; round < 3 * kRounds; ++round) {
            std::array<std::uint8_t, kReportPayloadSize> block{};
            failures += ReadSettingsBlock(block, 56, address) != 1;
            for (std::size_t i = 0; i < block.size(); ++i) {
                // The fake answers address + i: another thread's answer would show.
                failures += block[i] != static_cast<std::uint8_t>(address + i);
            }
        }
    };
    auto tableReader = [&] {
        for (int round = 0; round < kRounds; ++round) {
            std::array<std::uint8_t, kKeyTableSize> table{};
            failures += ReadKeyTable(table, 1) != 1;
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back(sessionWriter, 0);
    threads.emplace_back(sessionWriter, 42);
    threads.emplace_back(reader, 84);
    threads.emplace_back(tableReader);
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fake().Overlaps(), 0);

    std::optional<std::thread::id> sessionOf;
    std::size_t sessions = 0;
    const std::vector<SentReport> sent = fake().Sent();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // A key table's seven chunks go out together.
        if (sent[i].bytes[3] == 7 && ReadU16(&sent[i].bytes[5]) == 512) {
            ASSERT_LE(i + 7, sent.size());
            for (std::size_t k = 1; k < 7; ++k) {
                ASSERT_EQ(sent[i + k].bytes[3], 7) << "a report between the chunks";
            }
        }
    }
    for (const SentReport& report : sent) {
        if (sessionOf) {
            ASSERT_EQ(report.thread, *sessionOf) << "a report inside another thread's session";
        }
        if (report.bytes[3] == 1) {
            sessionOf = report.thread;
            ++sessions;
        } else if (report.bytes[3] == 2) {
            sessionOf.reset();
        }
    }
    EXPECT_EQ(sessions, 2u * kRounds);
}

TEST_F(SessionSerialisationTest, OtherThreadsWaitUntilTheSessionEnds) {
    ASSERT_EQ(BeginSession(), 1);
    ASSERT_EQ(BeginSession(), 1);  // the same thread again: still one session
    std::thread other([] {
        DeviceStatus status;
        ReadDeviceStatus(status);
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(CommandsSent(), (std::vector<std::uint8_t>{1, 1}));
    DeviceStatus status;
    EXPECT_EQ(ReadDeviceStatus(status), 1);  // the session's own thread goes on
    EXPECT_EQ(EndSession(), 1);
    other.join();
    EXPECT_EQ(CommandsSent(), (std::vector<std::uint8_t>{1, 1, 3, 2, 3}));
}

TEST_F(SessionSerialisationTest, SessionIsReleasedWhateverItsResults) {
    // No keyboard: BeginSession fails, and EndSession still frees the transport.
    fake().SetDeviceCount(0);
    EXPECT_EQ(BeginSession(), 0);
    EXPECT_EQ(EndSession(), 0);
    fake().SetDeviceCount(1);
    EXPECT_TRUE(StandbyReader().Read());
}

TEST_F(SessionSerialisationTest, ThreadThatEndsInsideASessionReleasesIt) {
    StandbyReader reader;
    std::thread([] { BeginSession(); }).join();
    EXPECT_TRUE(reader.Read());
    EXPECT_EQ(CommandsSent(), (std::vector<std::uint8_t>{1, 3}));
}

TEST_F(SessionSerialisationTest, SessionGuardEndsTheSession) {
    {
        DeviceSession session;
        EXPECT_EQ(session.beginResult(), 1);
    }
    EXPECT_TRUE(StandbyReader().Read());
    EXPECT_EQ(CommandsSent(), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tessarin::testing
