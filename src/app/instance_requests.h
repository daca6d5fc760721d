#pragma once

#include <QSocketNotifier>

#include <memory>

#include "platform/instance/single_instance.h"
#include "platform/window/window_message_target.h"

namespace tessarin {

// Takes the requests of later starts from the instance socket, as the event loop finds them,
// and answers each with the window's answer. Only the show and exit requests reach the
// window; anything else is answered with 0.
class InstanceRequests {
  public:
    InstanceRequests(InstanceServer& server, WindowMessageTarget& target);

  private:
    void TakeWaiting();

    InstanceServer& server_;
    WindowMessageTarget& target_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tessarin
