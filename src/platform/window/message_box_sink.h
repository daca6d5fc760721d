#pragma once

#include "common/message_sink.h"
#include "platform/window/ui_thread_call.h"

namespace tessarin {

// Messages told by the core shown as message boxes with an empty caption, from any thread: a
// call from another thread waits for the box on the user-interface thread. Once the calls
// are closed the answer is the first button, without a box.
// The message as a box on the user-interface thread, waiting for it from another thread; the
// first button once the calls are closed.
MessageAnswer ShowMessageOnUiThread(UiThreadCall& calls, const Message& message);

class MessageBoxSink : public MessageSink {
  public:
    explicit MessageBoxSink(UiThreadCall& calls) : calls_(calls) {}
    MessageAnswer Show(const Message& message) override;

  private:
    UiThreadCall& calls_;
};

}  // namespace tessarin
