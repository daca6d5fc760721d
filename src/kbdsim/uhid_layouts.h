#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin::kbdsim {

// A report the keyboard takes or gives on one interface; id 0 for a report without one.
struct UhidReport {
    bool present = false;
    std::uint8_t id = 0;
};

struct UhidFeature {
    std::uint8_t id = 0;
    std::uint16_t bytes = 0;  // after the id
};

// One interface of the keyboard, presented as one uhid device.
struct UhidInterface {
    std::span<const std::uint8_t> descriptor;
    UhidReport control;   // input and output, 64-byte command reports
    UhidReport consumer;  // input, 2-byte codes
    UhidReport bankOutput;
    UhidReport bankFeature;
    std::vector<UhidFeature> features;  // every feature report declared, for reads
};

struct UhidLayout {
    std::string_view name;
    std::vector<UhidInterface> interfaces;
};

inline constexpr std::string_view kDefaultUhidLayout = "one-interface";

// Nothing for an unknown name.
const UhidLayout* FindUhidLayout(std::string_view name);

// The names, comma-separated.
std::string UhidLayoutNames();

}  // namespace tessarin::kbdsim
