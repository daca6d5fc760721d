/*
 * Holds the shared list of seed writers and writes one seed's bytes to a file.
 */
#include "seed_registry.h"

#include <fstream>

namespace tessarin::fuzz {

std::vector<SeedWriter>& SeedWriters() {
    // Built on the first call, so registrations in other files may run in any initialisation
    // order.
    static std::vector<SeedWriter> writers;
    return writers;
}

void WriteSeed(const std::filesystem::path& folder, const std::string& name, const void* data,
               std::size_t size) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace tessarin::fuzz
