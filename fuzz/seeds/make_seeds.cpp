// make_seeds OUTPUT_FOLDER: writes each fuzz target's seed corpus into OUTPUT_FOLDER/<target>/.
#include <cstdio>
#include <fstream>

#include "seed_registry.h"

namespace tessarin::fuzz {

std::vector<SeedWriter>& SeedWriters() {
    static std::vector<SeedWriter> writers;
    return writers;
}

void WriteSeed(const std::filesystem::path& folder, const std::string& name, const void* data,
               std::size_t size) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace tessarin::fuzz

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
