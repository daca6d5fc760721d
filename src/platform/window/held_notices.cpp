/*
 * Puts a process-wide sink in front of the current one for as long as a HeldNotices lives.
 * Messages with only an OK button are copied into a list and answered at once, others are passed
 * on to the earlier sink, and the end of the hold puts that sink back and replays the list. One
 * mutex guards the list, the flag and the earlier sink, and it is released before a message is
 * shown.
 */
#include "platform/window/held_notices.h"

#include <mutex>
#include <string>
#include <vector>

#include "common/message_sink.h"

namespace tessarin {
namespace {

struct KeptNotice {
    std::string key;
    std::u16string text;
    bool keepOnTop = false;
};

// Lives for the whole process, so a thread that took it as the sink just before the hold ended
// still finds it.
class HoldingSink : public MessageSink {
  public:
    void Begin() {
        std::lock_guard hold(lock_);
        previous_ = CurrentMessageSink();
        holding_ = true;
        SetMessageSink(this);
    }

    void End() {
        std::vector<KeptNotice> kept;
        MessageSink* previous = nullptr;
        {
            // Under one lock the old sink returns, the hold ends and the list is taken, so a
            // notice is either in this batch or passed straight on, never left behind in the list.
            std::lock_guard hold(lock_);
            SetMessageSink(previous_);
            holding_ = false;
            kept.swap(kept_);
            previous = previous_;
        }
        // Shown after the lock is released, because Show may block for as long as the user takes
        // and other threads need the lock in their own Show.
        for (const KeptNotice& notice : kept) {
            if (previous != nullptr) {
                previous->Show({.key = notice.key,
                                .text = notice.text,
                                .buttons = MessageButtons::Ok,
                                .keepOnTop = notice.keepOnTop});
            }
        }
    }

    MessageAnswer Show(const Message& message) override {
        MessageSink* previous = nullptr;
        {
            std::lock_guard hold(lock_);
            if (holding_ && message.buttons == MessageButtons::Ok) {
                kept_.push_back({std::string(message.key), message.text, message.keepOnTop});
                return MessageAnswer::Ok;
            }
            // Still set after End, so a thread arriving late through this sink reaches the earlier
            // one.
            previous = previous_;
        }
        return previous != nullptr ? previous->Show(message) : ShowWithoutSink(message);
    }

  private:
    static MessageAnswer ShowWithoutSink(const Message& message) {
        return message.buttons == MessageButtons::YesNo ||
                       message.buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }

    std::mutex lock_;
    MessageSink* previous_ = nullptr;
    bool holding_ = false;
    std::vector<KeptNotice> kept_;
};

HoldingSink& Sink() {
    // Never deleted, so the sink also outlives the destruction of static objects at exit.
    static HoldingSink* sink = new HoldingSink;
    return *sink;
}

}  // namespace

HeldNotices::HeldNotices() {
    Sink().Begin();
}

HeldNotices::~HeldNotices() {
    Sink().End();
}

}  // namespace tessarin
