#pragma once

#include <functional>
#include <memory>
#include <shared_mutex>

#include "pellix/session.h"

namespace tessarin::pellix {

// The process-wide state behind the entry points: the running session, if any.
class Library {
  public:
    static Library& Instance();

    int Init(int flags);
    int End();
    // Runs `operation` on the running session under the shared lock;
    // PELLIX_ERROR_NOT_INITIALIZED when none runs.
    int WithSession(const std::function<int(Session&)>& operation);

  private:
    std::shared_mutex lock_;
    std::unique_ptr<Session> session_;
};

}  // namespace tessarin::pellix
