#pragma once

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
    template <typename Operation>
    int WithSession(Operation&& operation) {
        std::shared_lock guard(lock_);
        if (!session_) {
            return PELLIX_ERROR_NOT_INITIALIZED;
        }
        return operation(*session_);
    }

  private:
    std::shared_mutex lock_;
    std::unique_ptr<Session> session_;
};

}  // namespace tessarin::pellix
