#pragma once

#include <string>
#include <vector>

namespace tessarin::bench {

// A measured benchmark compared with the baseline that only moves the same bytes.
struct Ratio {
    std::string measured;  // benchmark name
    std::string baseline;  // benchmark name
    double goal = 0;       // the ratio the measured one should stay within
};

// Runs the registered benchmarks as BENCHMARK_MAIN would, then prints one line per ratio:
// "ratio <measured> / <baseline> = R (goal G)". Returns non-zero on a bad command line.
int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace tessarin::bench
