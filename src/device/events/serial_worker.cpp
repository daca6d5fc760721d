/*
 * Runs posted tasks on one thread, in posting order. The queue and both flags are guarded by one
 * lock, and one condition variable serves the thread waiting for work as well as callers waiting
 * for idleness.
 */
#include "device/events/serial_worker.h"

namespace tessarin {

SerialWorker::SerialWorker() {
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

SerialWorker::~SerialWorker() {
    Stop();
}

bool SerialWorker::Post(Task task) {
    {
        std::lock_guard hold(lock_);
        if (stopped_) {
            return false;
        }
        queue_.push_back(std::move(task));
    }
    changed_.notify_all();
    return true;
}

void SerialWorker::WaitUntilIdle() {
    std::unique_lock hold(lock_);
    // An empty queue is not enough: the last task has left it while still running.
    changed_.wait(hold, [this] { return stopped_ || (queue_.empty() && !running_); });
}

void SerialWorker::Stop() {
    {
        std::lock_guard hold(lock_);
        stopped_ = true;
        queue_.clear();
    }
    thread_.request_stop();
    changed_.notify_all();
    // A thread cannot join itself, so a task that calls Stop gets control back and the loop ends
    // after it.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void SerialWorker::Run(std::stop_token stop) {
    std::unique_lock hold(lock_);
    for (;;) {
        changed_.wait(hold, stop, [this] { return !queue_.empty(); });
        if (stop.stop_requested()) {
            return;
        }
        Task task = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Unlocked during the task, so it may itself call Post or Stop.
        hold.unlock();
        task(stop);
        hold.lock();
        running_ = false;
        changed_.notify_all();
    }
}

bool SleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds duration) {
    std::mutex lock;
    std::condition_variable_any never;
    std::unique_lock hold(lock);
    never.wait_for(hold, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace tessarin
