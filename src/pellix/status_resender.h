#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "pellix/collection.h"

namespace tessarin::pellix {

// Sends the kept status writes again on a thread of its own, so the thread that notices an
// arrival or a resume never waits on a keyboard that does not answer. Requests made while a
// send runs are gathered into one more round.
class StatusResender {
  public:
    // `send` writes every kept status request of one collection.
    explicit StatusResender(std::function<void(Collection)> send);
    ~StatusResender();
    StatusResender(const StatusResender&) = delete;
    StatusResender& operator=(const StatusResender&) = delete;

    // Takes requests from now on; the thread starts with the first one.
    void Start();
    // Asks for the status writes of `collections` to go out again; returns at once.
    void Request(CollectionMask collections);
    // Waits for a send that runs; what is still asked for is dropped.
    void Stop();

  private:
    void Run();

    std::function<void(Collection)> send_;
    std::mutex lock_;
    std::condition_variable wake_;
    CollectionMask pending_ = 0;
    bool accepting_ = false;  // between Start and Stop
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tessarin::pellix
