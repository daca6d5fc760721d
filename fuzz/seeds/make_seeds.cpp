// make_seeds OUTPUT_FOLDER: writes each fuzz target's seed corpus into OUTPUT_FOLDER/<target>/.
#include <cstdio>
#include <filesystem>

#include "seed_registry.h"

// Runs each registered writer on a folder named after its target, created beforehand. A wrong
// argument count, or an argument starting with '-', prints the usage and returns 2.
int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    for (const auto& writer : tessarin::fuzz::SeedWriters()) {
        std::filesystem::path folder = std::filesystem::path(argv[1]) / writer.target;
        std::filesystem::create_directories(folder);
        writer.write(folder);
    }
    return 0;
}
