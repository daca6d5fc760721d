#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessarin::testing {

// Watches folders (inotify) for the saves made in them. A save starts when a file is created
// or changed while no save runs, and ends when a file that was written to is closed.
class SaveWatch {
  public:
    explicit SaveWatch(const std::vector<std::filesystem::path>& folders);
    ~SaveWatch();
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    // Waits until `count` saves have started (or ended); false when `running` says the writer
    // is gone first, or after a safeguard of 30 s.
    bool WaitForStarts(int count, const std::function<bool()>& running);
    bool WaitForEnds(int count, const std::function<bool()>& running);
    // Takes the events that have arrived, without waiting.
    void Drain();

    int starts() const { return starts_; }
    // The names of the files closed at the end of each save, in order.
    const std::vector<std::string>& saved() const { return saved_; }

  private:
    bool WaitUntil(const std::function<bool()>& done, const std::function<bool()>& running);
    void Take(int timeoutMs);

    int fd_ = -1;
    int starts_ = 0;
    bool saving_ = false;
    std::vector<std::string> saved_;
};

}  // namespace tessarin::testing
