/*
 * Copies a core message into a box request and has it shown on the user-interface thread through
 * UiThreadCall, carrying the answer back as an integer.
 */
#include "platform/window/message_box_sink.h"

#include <string>

#include "platform/window/message_box.h"

namespace tessarin {

MessageAnswer ShowMessageOnUiThread(UiThreadCall& calls, const Message& message) {
    MessageBoxRequest request;
    request.key = std::string(message.key);
    request.text = message.text;
    request.buttons = message.buttons;
    request.keepOnTop = message.keepOnTop;
    request.defaultAnswer = message.defaultAnswer;
    // Capturing the local request by reference relies on RunAndWait not returning while work that
    // has started is still running.
    const std::optional<std::intptr_t> answer = calls.RunAndWait(
        [&request] { return static_cast<std::intptr_t>(ShowMessageBox(request)); });
    return answer ? static_cast<MessageAnswer>(*answer) : FirstAnswer(message.buttons);
}

MessageAnswer MessageBoxSink::Show(const Message& message) {
    return ShowMessageOnUiThread(calls_, message);
}

}  // namespace tessarin
