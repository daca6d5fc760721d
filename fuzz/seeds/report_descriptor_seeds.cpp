// Seeds for report_descriptor_fuzzer: the descriptor fixtures of the library's tests.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/pellix/hex_text.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

// Three parent_path() steps climb from fuzz/seeds/report_descriptor_seeds.cpp through fuzz/seeds
// and fuzz to the root. A relative __FILE__ gives a relative folder, which then depends on the
// working directory.
std::filesystem::path FixtureFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "tests" /
           "pellix" / "fixtures";
}

void WriteDescriptorSeeds(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the message below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(FixtureFolder(), error)) {
        if (entry.path().extension() != ".hex") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // A fixture that doesn't parse yields no seed and no message.
        if (auto bytes = testing::ParseHexText(text.str())) {
            WriteSeed(folder, entry.path().stem().string(), bytes->data(), bytes->size());
        }
    }
    if (error) {
        std::fprintf(stderr, "report_descriptor_fuzzer: no fixtures in %s\n",
                     FixtureFolder().c_str());
    }
}

const RegisterSeeds kRegistration("report_descriptor_fuzzer", WriteDescriptorSeeds);

}  // namespace
}  // namespace tessarin::fuzz
