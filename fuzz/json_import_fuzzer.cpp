// Treats arbitrary bytes as the JSON document of `tessarinctl import`. A refused document must
// get a one-line reason; an accepted one must become, through the system's writer, a file
// that passes the header check and that exported and imported again gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/profile/profile_file.h"

// The fuzz targets link only the core; the command-line tool's pure pieces are compiled in.
#include "cli/json_field_reader.cpp"
#include "cli/json_reader.cpp"
#include "cli/json_value.cpp"
#include "cli/json_writer.cpp"
#include "cli/profile_import_save.cpp"
#include "cli/profile_json_export.cpp"
#include "cli/profile_json_import.cpp"

#include "support/fuzz_scratch.h"

namespace {

using namespace tessarin;

using fuzz::Require;

const std::filesystem::path& Scratch() {
    return fuzz::ScratchFolder();
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ImportToFile(std::string_view json, const std::filesystem::path& path) {
    auto model = std::make_unique<ModelState>();
    std::string error;
    Require(cli::ProfileModelFromJson(json, *model, error));
    Require(cli::SaveModelAsProfileFile(*model, path));
    return ReadAll(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    auto model = std::make_unique<ModelState>();
    std::string error;
    if (!cli::ProfileModelFromJson(json, *model, error)) {
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    const std::filesystem::path first = Scratch() / "first.fwc";
    Require(cli::SaveModelAsProfileFile(*model, first));
    Require(CheckProfileFile(first) == kProfileFileValid);
    const std::string bytes = ReadAll(first);

    std::string exported;
    Require(cli::ProfileJsonFromFileBytes(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, nullptr, exported,
        error));
    Require(ImportToFile(exported, Scratch() / "second.fwc") == bytes);
    return 0;
}
