#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tessarin {

// A thread that runs the tasks posted to it one at a time, in the order they were posted.
// A task gets the worker's stop token and ends early once it is requested.
class SerialWorker {
  public:
    using Task = std::function<void(std::stop_token)>;

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues the task; false (the task is dropped) once the worker is stopped.
    bool Post(Task task);

    // Returns once every task posted before has ended (or the worker is stopped).
    void WaitUntilIdle();

    // Requests the running task to stop, drops the queued ones and ends the thread. From a
    // task of this worker it only requests the stop.
    void Stop();

  private:
    void Run(std::stop_token stop);

    std::mutex lock_;
    std::condition_variable_any changed_;
    std::deque<Task> queue_;
    bool running_ = false;
    bool stopped_ = false;
    std::jthread thread_;
};

// Sleeps for `duration` unless a stop is requested first; false when it was.
bool SleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds duration);

}  // namespace tessarin
