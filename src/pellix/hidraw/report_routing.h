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

// An input report that starts with the id of an input report one of the collections declares
// with an id goes to that collection. Any other report goes whole to the first collection that
// declares an input report without an id.
std::optional<RoutedInput> RouteInputReport(const DescriptorLayout& layout,
                                            std::span<const std::uint8_t> report);

// The bytes to write to a hidraw node for `data` sent to `collection`, and how. On the control
// collection `data` is the whole command report; on the others byte 0 is the report id and the
// rest the report's data. The collection's output report is used, else its feature report: one
// declared with the id in byte 0, or else one declared without an id. hidraw wants the report
// id in byte 0, and 0 there for a report without one; such a report takes the whole command
// report on the control collection and the data after the id byte on the others. The data is
// padded with zeros or cut to the declared size.
struct OutgoingReport {
    ReportType type = ReportType::Output;
    std::vector<std::uint8_t> bytes;
};

std::optional<OutgoingReport> PrepareOutgoingReport(const DescriptorLayout& layout,
                                                    Collection collection,
                                                    std::span<const std::uint8_t> data);

}  // namespace tessarin::pellix
