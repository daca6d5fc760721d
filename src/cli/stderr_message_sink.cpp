/*
 * Prints each message on standard error and answers it at once without waiting for anyone.
 */
#include "cli/stderr_message_sink.h"

#include "cli/console.h"
#include "common/text.h"

namespace tessarin::cli {

// Counts the message and keeps its key before printing, whichever text is then chosen.
MessageAnswer StderrMessageSink::Show(const Message& message) {
    ++shown_;
    lastKey_ = std::string(message.key);
    // A language file without the key gives "#Error"; the key then says more.
    if (message.text.empty() || message.text == u"#Error") {
        PrintErrorLine(std::string(message.key));
    } else {
        PrintErrorLine(Utf8FromUtf16(message.text));
    }
    switch (message.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

// The sink is made on the first call and shared by all later ones, so its count and last key cover
// the whole run.
StderrMessageSink& ToolMessageSink() {
    static StderrMessageSink sink;
    return sink;
}

}  // namespace tessarin::cli
