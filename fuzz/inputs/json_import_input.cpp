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

#include "cli/profile_import_save.h"
#include "cli/profile_json.h"
#include "inputs/fuzz_inputs.h"
#include "model/profile/profile_file.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

const std::filesystem::path& Scratch() {
    return ScratchFolder();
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

void JsonImportInput(FuzzInput input) {
    const std::string_view json(reinterpret_cast<const char*>(input.data()), input.size());
    auto model = std::make_unique<ModelState>();
    std::string error;
    if (!cli::ProfileModelFromJson(json, *model, error)) {
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return;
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
}

}  // namespace tessarin::fuzz
