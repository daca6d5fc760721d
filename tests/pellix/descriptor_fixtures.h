#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pellix/hidraw/report_descriptor.h"

namespace tessarin::testing {

std::filesystem::path DescriptorFixtureFolder();
// The names (without extension) of every descriptor fixture.
std::vector<std::string> DescriptorFixtureNames();
std::vector<std::uint8_t> DescriptorFixtureBytes(const std::string& name);
// A fixture that must parse.
pellix::DescriptorLayout DescriptorFixtureLayout(const std::string& name);

}  // namespace tessarin::testing
