/*
 * Adds up the context switches of each thread from its status file under /proc and subtracts two
 * such readings, matching threads by id.
 */
#include "startup/thread_switches.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tessarin::bench {
namespace {

constexpr std::string_view kCounters[] = {"voluntary_ctxt_switches:",
                                          "nonvoluntary_ctxt_switches:"};

// -1 when the status file cannot be read (the thread has ended).
long long SwitchesOfThread(const std::filesystem::path& status) {
    std::ifstream in(status);
    if (!in) {
        return -1;
    }
    long long total = 0;
    std::string line;
    while (std::getline(in, line)) {
        for (std::string_view counter : kCounters) {
            // Matched at the line's start: the first counter's name is also the tail of the
            // second's, so a search within the line would count involuntary switches twice.
            if (line.starts_with(counter)) {
                total += std::atoll(line.c_str() + counter.size());
            }
        }
    }
    return total;
}

}  // namespace

ThreadSwitchCounts ReadThreadSwitches(pid_t pid) {
    ThreadSwitchCounts counts;
    // With the error code, a missing task folder gives an empty loop instead of an exception.
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const long long switches = SwitchesOfThread(task.path() / "status");
        if (switches >= 0) {
            counts[static_cast<pid_t>(std::atol(task.path().filename().c_str()))] = switches;
        }
    }
    return counts;
}

long long SwitchesBetween(const ThreadSwitchCounts& before, const ThreadSwitchCounts& after) {
    long long total = 0;
    for (const auto& [thread, switches] : after) {
        const auto earlier = before.find(thread);
        // With 40 before and 55 after, a thread adds 15; one absent before adds all 55.
        total += earlier == before.end() ? switches : switches - earlier->second;
    }
    return total;
}

}  // namespace tessarin::bench
