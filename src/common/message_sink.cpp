/*
 * Passes messages to one sink held in an atomic pointer, so it can be installed and used from
 * different threads.
 */
#include "common/message_sink.h"

#include <atomic>

namespace tessarin {
namespace {

std::atomic<MessageSink*> g_sink{nullptr};

MessageAnswer FirstButton(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
    }
    // Reached only by a value outside the enumerators.
    return MessageAnswer::Ok;
}

}  // namespace

void SetMessageSink(MessageSink* sink) {
    g_sink.store(sink);
}

MessageSink* CurrentMessageSink() {
    return g_sink.load();
}

MessageAnswer ShowMessage(const Message& message) {
    // Loaded once, so the null test and the call use the same sink. The sink is not owned and must
    // outlive the call.
    MessageSink* sink = g_sink.load();
    return sink != nullptr ? sink->Show(message) : FirstButton(message.buttons);
}

}  // namespace tessarin
