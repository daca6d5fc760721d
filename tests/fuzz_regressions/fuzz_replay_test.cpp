/*
 * Runs each fuzz target's check over saved regression inputs and over freshly written seeds, as
 * ordinary tests. The table of targets drives two parameterized tests: one lists a target's folder
 * under "regressions", the other has the target's seed writer fill a temporary folder, and both
 * hand the files to Replay. A last test compares the table with the fuzz folder on disk, so that a
 * new fuzz program or a misnamed folder cannot go unnoticed.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inputs/fuzz_inputs.h"
#include "seeds/seed_registry.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;
using fuzz::FuzzInput;

struct FuzzTarget {
    const char* name;  // the fuzz program's
    void (*check)(FuzzInput);
};

// A name has to match in three places: the fuzz program's file without ".cpp", its folder under
// "regressions" and the target of its seed writer.
constexpr FuzzTarget kTargets[] = {
    {"device_answer_fuzzer", &fuzz::DeviceAnswerInput},
    {"exported_image_fuzzer", &fuzz::ExportedImageInput},
    {"ini_fuzzer", &fuzz::IniInput},
    {"instance_request_fuzzer", &fuzz::InstanceRequestInput},
    {"json_import_fuzzer", &fuzz::JsonImportInput},
    {"macro_area_fuzzer", &fuzz::MacroAreaInput},
    {"profile_file_fuzzer", &fuzz::ProfileFileInput},
    {"report_descriptor_fuzzer", &fuzz::ReportDescriptorInput},
    {"session_bus_fuzzer", &fuzz::SessionBusInput},
    {"settings_file_fuzzer", &fuzz::SettingsFileInput},
    {"settings_store_fuzzer", &fuzz::SettingsStoreInput},
    {"state_file_fuzzer", &fuzz::StateFileInput},
};

const fs::path kFuzzFolder = TESSARIN_FUZZ_FOLDER;

bool IsTarget(const std::string& name) {
    return std::ranges::any_of(kTargets, [&](const FuzzTarget& t) { return name == t.name; });
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception, so a target without saved inputs passes.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes runs repeatable.
    std::ranges::sort(files);
    return files;
}

// A failed check stops the program: the last file named is the one that failed.
void Replay(const FuzzTarget& target, const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        // Printed before the check, to the unbuffered stderr, so the name is out even if the check
        // aborts the process.
        std::fprintf(stderr, "%s %s\n", target.name, file.c_str());
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        target.check(bytes);
    }
}

class FuzzReplayTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplayTest, SavedInputsPassTheChecks) {
    Replay(GetParam(), FilesIn(kFuzzFolder / "regressions" / GetParam().name));
}

TEST_P(FuzzReplayTest, SeedsPassTheChecks) {
    const auto& writers = fuzz::SeedWriters();
    const auto writer =
        std::ranges::find(writers, std::string(GetParam().name), &fuzz::SeedWriter::target);
    ASSERT_NE(writer, writers.end()) << "no seed writer for " << GetParam().name;
    // Has to live until Replay is done, since the seeds are read from it.
    TempFolder folder;
    writer->write(folder.path());
    const std::vector<fs::path> seeds = FilesIn(folder.path());
    // Without this, a writer that wrote nothing would pass, as Replay has nothing to do for an
    // empty list.
    EXPECT_FALSE(seeds.empty());
    Replay(GetParam(), seeds);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& target) {
                             // Test names may hold only letters, digits and underscores, which
                             // bounds the names in the table.
                             return std::string(target.param.name);
                         });

TEST(FuzzRegressionsTest, EveryTargetAndEverySavedInputIsReplayed) {
    for (const fs::directory_entry& program : fs::directory_iterator(kFuzzFolder)) {
        const std::string name = program.path().stem().string();
        // "ini_fuzzer.cpp" has the stem "ini_fuzzer" and must be in the table; a source whose stem
        // ends otherwise is passed over.
        if (program.path().extension() == ".cpp" && name.ends_with("_fuzzer")) {
            EXPECT_TRUE(IsTarget(name)) << name << " is not replayed";
        }
    }
    std::error_code error;
    for (const fs::directory_entry& folder :
         fs::directory_iterator(kFuzzFolder / "regressions", error)) {
        // A stray file fails here as well as a folder with an unknown name, because neither would
        // be replayed.
        EXPECT_TRUE(folder.is_directory() && IsTarget(folder.path().filename().string()))
            << folder.path() << " is not the folder of a fuzz target";
    }
}

}  // namespace
}  // namespace tessarin::testing
