#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// Messages are told by their language key and their buttons; each front end shows them its own
// way (a message box on the desktop, standard error in the command-line tool).
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    std::string_view key;  // language key, e.g. "PROFILE_FORMAT_ERROR"
    std::u16string text;   // the text as looked up and filled in
    MessageButtons buttons = MessageButtons::Ok;
    bool keepOnTop = false;
    // The button Enter presses; unset leaves the front end's own choice.
    std::optional<MessageAnswer> defaultAnswer{};
};

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer Show(const Message& message) = 0;
};

// The process-wide sink. Without one installed, messages are dropped and answered with the
// first button (Ok or Yes).
void SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();
MessageAnswer ShowMessage(const Message& message);

}  // namespace tessarin
