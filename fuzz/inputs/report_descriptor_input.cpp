// Report descriptors as a hidraw node gives them, then one input report and one output report
// through the routing of the parsed layout.
#include <cstddef>
#include <cstdint>
#include <span>

// The parser belongs to libpellix, which the fuzz targets do not link: its sources are
// compiled into this target.
#include "pellix/hidraw/report_descriptor.cpp"
#include "pellix/hidraw/report_routing.cpp"

#include "inputs/fuzz_inputs.h"

namespace tessarin::fuzz {
namespace {

constexpr std::size_t kReportBytes = 64;

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

void ReportDescriptorInput(FuzzInput input) {
    using namespace tessarin::pellix;
    const std::size_t size = input.size();
    DescriptorParse parse = ParseReportDescriptor(input);
    if (parse.error != DescriptorError::None) {
        Check(parse.layout.Present() == 0);
        return;
    }
    // The descriptor's own tail stands in for a report.
    std::span<const std::uint8_t> report = input.last(size < kReportBytes ? size : kReportBytes);
    if (std::optional<RoutedInput> routed = RouteInputReport(parse.layout, report)) {
        Check(routed->offset <= report.size());
        Check(parse.layout.Of(routed->collection).present);
    }
    for (Collection collection : kAllCollections) {
        if (std::optional<OutgoingReport> out =
                PrepareOutgoingReport(parse.layout, collection, report)) {
            Check(!out->bytes.empty() && out->bytes.size() <= 1 + 4096);
            Check(out->bytes[0] == 0 || out->bytes[0] == report[0]);
        }
    }
}

}  // namespace tessarin::fuzz
