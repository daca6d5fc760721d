/*
 * Holds back plain notices while a HeldNotices object lives and tells them to the previous sink,
 * in order, when it is destroyed. A question passes through at once, since its caller needs the
 * answer. The test raises three messages from a worker thread and watches when their keys reach
 * the sink.
 */
#include "platform/window/held_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/message_sink.h"

namespace tessarin::testing {
namespace {

class RecordingSink : public MessageSink {
  public:
    MessageAnswer Show(const Message& message) override {
        keys.emplace_back(message.key);
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::vector<std::string> keys;
};

TEST(HeldNoticesTest, NoticesFromAnotherThreadAreToldAfterTheHold) {
    RecordingSink sink;
    SetMessageSink(&sink);
    {
        const HeldNotices notices;
        // Cancel is an answer that neither message gets here, so it would show that no answer was
        // stored.
        MessageAnswer notice = MessageAnswer::Cancel;
        MessageAnswer question = MessageAnswer::Cancel;
        std::thread work([&] {
            notice = ShowMessage({.key = "FIRST", .text = u"1", .buttons = MessageButtons::Ok});
            question = ShowMessage({.key = "ASK", .text = u"?", .buttons = MessageButtons::YesNo});
            ShowMessage({.key = "SECOND", .text = u"2", .buttons = MessageButtons::Ok});
        });
        // After the join this thread can read the answers and the recorded keys without a lock.
        work.join();
        EXPECT_EQ(notice, MessageAnswer::Ok);
        // A question is asked at once and gets its real answer.
        EXPECT_EQ(question, MessageAnswer::No);
        EXPECT_EQ(sink.keys, std::vector<std::string>{"ASK"});
    }
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"ASK", "FIRST", "SECOND"}));
    EXPECT_EQ(CurrentMessageSink(), &sink);
    ShowMessage({.key = "AFTER", .text = u"3", .buttons = MessageButtons::Ok});
    EXPECT_EQ(sink.keys.back(), "AFTER");
    // The sink is a local object, so it has to be unregistered before it goes out of scope.
    SetMessageSink(nullptr);
}

}  // namespace
}  // namespace tessarin::testing
