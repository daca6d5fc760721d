/*
 * Runs the benchmarks through a console reporter that also stores their times by name, then looks
 * up both names of each ratio and prints the quotient against its goal. A missed goal changes only
 * the printed word, not the return value.
 */
#include "support/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace tessarin::bench {
namespace {

// Prints as the console reporter does and remembers each run's real time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as means are passed over; a repeated name keeps its last run.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // The adjusted time is in the run's own unit, and the multipliers are units per
                // second: 15 ms becomes 15 * 1e9 / 1e3 = 15,000,000 ns.
                timeNs[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }
    std::map<std::string, double> timeNs;
};

}  // namespace

int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& ratio : ratios) {
        auto measured = reporter.timeNs.find(ratio.measured);
        auto baseline = reporter.timeNs.find(ratio.baseline);
        if (measured == reporter.timeNs.end() || baseline == reporter.timeNs.end() ||
            baseline->second <= 0) {
            // A benchmark left out by a filter has no time, so its ratio is not printed.
            continue;
        }
        double value = measured->second / baseline->second;
        std::printf("ratio %s / %s = %.2f (goal %.2f) %s\n", ratio.measured.c_str(),
                    ratio.baseline.c_str(), value, ratio.goal,
                    value <= ratio.goal ? "met" : "MISSED");
    }
    return 0;
}

}  // namespace tessarin::bench
