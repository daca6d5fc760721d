#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pellix/hidraw/report_descriptor.h"

namespace tessarin::pellix {

// Where an input report read from a node goes, and which of its bytes are handed over.
struct RoutedInput {
    Collection collection = Collection::Control;
    std::size_t offset = 0;  // first byte handed over: 1 when the report id is left out
    std::uint8_t reportId = 0;
};

// A node that numbers its reports starts each one with its id: the report goes to the
// collection that declares an input report with that id. A node without report ids hands
// every report to the first of the three collections that declares an input report.
std::optional<RoutedInput> RouteInputReport(const DescriptorLayout& layout,
                                            std::span<const std::uint8_t> report);

// The bytes to write to a hidraw node for `data` (whose byte 0 is the report id) sent to
// `collection`, and how: an output report when the collection declares an output report with
// that id, else a feature report when it declares a feature report with it; nothing otherwise.
// hidraw wants the report id in byte 0 and 0 there when the node numbers no reports: then the
// whole of `data` is the report's data and a 0 is put in front. Data shorter than the declared
// report is padded with zeros.
struct OutgoingReport {
    ReportType type = ReportType::Output;
    std::vector<std::uint8_t> bytes;
};

std::optional<OutgoingReport> PrepareOutgoingReport(const DescriptorLayout& layout,
                                                    Collection collection,
                                                    std::span<const std::uint8_t> data);

}  // namespace tessarin::pellix
