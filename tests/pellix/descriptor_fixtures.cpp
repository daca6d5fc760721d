/*
 * Lists the .hex fixtures in PELLIX_FIXTURE_FOLDER, decodes their text to bytes and parses those
 * into layouts, reporting any failure as a test failure against the fixture's name.
 */
#include "descriptor_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "hex_text.h"

namespace tessarin::testing {

std::filesystem::path DescriptorFixtureFolder() {
    return PELLIX_FIXTURE_FOLDER;
}

std::vector<std::string> DescriptorFixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DescriptorFixtureFolder())) {
        if (entry.path().extension() == ".hex") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the list the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> DescriptorFixtureBytes(const std::string& name) {
    std::ifstream in(DescriptorFixtureFolder() / (name + ".hex"));
    std::stringstream text;
    text << in.rdbuf();
    std::optional<std::vector<std::uint8_t>> bytes = ParseHexText(text.str());
    // A missing file leaves the stream failed; malformed hex leaves bytes empty. EXPECT does not
    // stop the caller, which then gets an empty vector.
    EXPECT_TRUE(in.good() && bytes) << "unreadable fixture " << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

pellix::DescriptorLayout DescriptorFixtureLayout(const std::string& name) {
    pellix::DescriptorParse parse = pellix::ParseReportDescriptor(DescriptorFixtureBytes(name));
    EXPECT_EQ(parse.error, pellix::DescriptorError::None) << name;
    return parse.layout;
}

}  // namespace tessarin::testing
