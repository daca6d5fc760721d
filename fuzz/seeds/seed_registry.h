#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessarin::fuzz {

// A writer of seed inputs for one fuzz target; it writes files into the folder it is given.
struct SeedWriter {
    std::string target;  // the fuzz target's name, e.g. "profile_file_fuzzer"
    std::function<void(const std::filesystem::path& folder)> write;
};

std::vector<SeedWriter>& SeedWriters();

struct RegisterSeeds {
    RegisterSeeds(std::string target, std::function<void(const std::filesystem::path&)> write) {
        SeedWriters().push_back({std::move(target), std::move(write)});
    }
};

void WriteSeed(const std::filesystem::path& folder, const std::string& name, const void* data,
               std::size_t size);

}  // namespace tessarin::fuzz
