#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "common/message_sink.h"

namespace tessarin {

// One message box: its text, its caption (empty unless given) and its buttons. A modeless box
// is shown and left open; its answer is the first button.
struct MessageBoxRequest {
    std::string key;  // the language key the text was looked up with, for tracing
    std::u16string text;
    std::u16string caption;
    MessageButtons buttons = MessageButtons::Ok;
    // The button Enter presses; unset leaves the box's own choice (its first button).
    std::optional<MessageAnswer> defaultAnswer;
    bool keepOnTop = false;
    bool modeless = false;
    QWidget* owner = nullptr;
};

// Shows the box and gives the answer. The default presenter is a QMessageBox; tests put in
// their own to answer without a real box.
using MessageBoxPresenter = std::function<MessageAnswer(const MessageBoxRequest&)>;

// Null puts the QMessageBox back. On the user-interface thread.
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// On the user-interface thread.
MessageAnswer ShowMessageBox(const MessageBoxRequest& request);

// The answer a box gives when it cannot be shown: its first button.
MessageAnswer FirstAnswer(MessageButtons buttons);

}  // namespace tessarin
