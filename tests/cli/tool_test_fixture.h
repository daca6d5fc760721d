#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_app_paths.h"
#include "support/temp_folder.h"
#include "tool_process.h"

namespace tessarin::testing {

// Runs tessarinctl in a fresh folder. The test's own language lookups (for expected texts)
// read the same language files in English, as the tool does under LC_ALL=C.
class ToolTest : public ::testing::Test {
  protected:
    ToolTest() { ::setenv("LC_ALL", "C", 1); }

    ToolRun Run(const std::vector<std::string>& args, const std::string& input = {}) {
        return RunTessarinctl(folder_.path(), args, input);
    }
    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

  private:
    TempFolder folder_;
    ScopedAppPaths appPaths_;
};

// An error the tool reports: exactly one line on standard error, starting with "error: ".
MATCHER(IsOneErrorLine, "") {
    const std::vector<std::string> lines = Lines(arg);
    return lines.size() == 1 && lines[0].starts_with("error: ") && arg.ends_with("\n");
}

}  // namespace tessarin::testing
