#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::testing {

struct ToolRun {
    int exitCode = -1;  // -1 when the tool did not end normally
    std::string out;
    std::string err;
};

// Runs tessarinctl as a separate process in `folder` with the given arguments and standard
// input. Its environment points the per-user folders into `folder` and sets the C locale, so
// nothing outside the test's folder is touched.
ToolRun RunTessarinctl(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::string& input = {});

// The lines of a text, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace tessarin::testing
