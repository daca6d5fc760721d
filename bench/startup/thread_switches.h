#pragma once

#include <sys/types.h>

#include <map>

namespace tessarin::bench {

// Voluntary and involuntary context switches of each thread of the process, by thread id,
// from /proc/PID/task/*/status. Empty when the process is gone.
using ThreadSwitchCounts = std::map<pid_t, long long>;
ThreadSwitchCounts ReadThreadSwitches(pid_t pid);

// The switches made between two readings: what each thread added, a thread that is new in
// `after` counted whole. A thread that ended in between is not counted.
long long SwitchesBetween(const ThreadSwitchCounts& before, const ThreadSwitchCounts& after);

}  // namespace tessarin::bench
