#pragma once

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tessarin {

// Runs work on the user-interface thread for any thread. Made on that thread, with an object
// living there as the queue's receiver. Once closed, nothing more runs and every caller still
// waiting returns at once, so no thread keeps the shut-down waiting.
class UiThreadCall {
  public:
    explicit UiThreadCall(QObject* receiver);
    UiThreadCall(const UiThreadCall&) = delete;
    UiThreadCall& operator=(const UiThreadCall&) = delete;

    bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }

    // Runs `work` and gives its result: at once on the user-interface thread, else queued there
    // while the caller waits. Nothing (and `work` not run) once closed.
    std::optional<std::intptr_t> RunAndWait(std::function<std::intptr_t()> work);

    // Queues `work` for the user-interface thread and returns; dropped once closed.
    void Queue(std::function<void()> work);

    void Close();
    bool IsClosed() const;

  private:
    struct Shared {
        mutable std::mutex lock;
        std::condition_variable changed;
        bool closed = false;
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QPointer<QObject> receiver_;
    std::thread::id uiThread_;
};

}  // namespace tessarin
