/*
 * Translates between raw hidraw reports and the collections, using the layout parsed from a node's
 * descriptor. RouteInputReport finds the collection that an incoming report belongs to, and
 * PrepareOutgoingReport picks a declared report and has Fit build the buffer to write. Both look
 * reports up through FindReport, where id 0 stands for a report without an id.
 */
#include "pellix/hidraw/report_routing.h"

#include <algorithm>

namespace tessarin::pellix {

namespace {

const ReportLayout* FindReport(const CollectionLayout& collection, ReportType type,
                               std::uint8_t id) {
    const auto& reports = collection.Of(type);
    auto found = std::find_if(reports.begin(), reports.end(),
                              [&](const ReportLayout& report) { return report.id == id; });
    // Points into the layout's own vector, so it is valid only while that layout lives unchanged.
    return found == reports.end() ? nullptr : &*found;
}

std::size_t DeclaredBytes(const ReportLayout& report) {
    // Rounds up to whole bytes: 8 bits take 1 byte and 9 bits take 2.
    return (std::size_t{report.bits} + 7) / 8;
}

OutgoingReport Fit(ReportType type, std::uint8_t id, std::span<const std::uint8_t> payload,
                   const ReportLayout& report) {
    OutgoingReport outgoing{.type = type,
                            .bytes = std::vector<std::uint8_t>(1 + DeclaredBytes(report), 0)};
    outgoing.bytes[0] = id;
    // Report 2 declared with 24 bits and given payload 10 20 becomes 02 10 20 00; a fourth payload
    // byte would be cut.
    std::size_t size = std::min(payload.size(), DeclaredBytes(report));
    std::copy_n(payload.begin(), size, outgoing.bytes.begin() + 1);
    return outgoing;
}

}  // namespace

std::optional<RoutedInput> RouteInputReport(const DescriptorLayout& layout,
                                            std::span<const std::uint8_t> report) {
    if (report.empty()) {
        return std::nullopt;
    }
    // Id 0 is never looked up here, since it would match reports that carry no id.
    if (report[0] != 0) {
        for (Collection collection : kAllCollections) {
            if (FindReport(layout.Of(collection), ReportType::Input, report[0]) != nullptr) {
                std::size_t offset = TraitsOf(collection).dataKeepsReportId ? 0 : 1;
                return RoutedInput{
                    .collection = collection, .offset = offset, .reportId = report[0]};
            }
        }
    }
    for (Collection collection : kAllCollections) {
        if (FindReport(layout.Of(collection), ReportType::Input, 0) != nullptr) {
            return RoutedInput{.collection = collection, .offset = 0, .reportId = 0};
        }
    }
    return std::nullopt;
}

std::optional<OutgoingReport> PrepareOutgoingReport(const DescriptorLayout& layout,
                                                    Collection collection,
                                                    std::span<const std::uint8_t> data) {
    const CollectionLayout& declared = layout.Of(collection);
    if (!declared.present || data.empty()) {
        return std::nullopt;
    }
    // Dropping the first byte needs non-empty data, which the check above ensures.
    std::span<const std::uint8_t> unnumberedPayload =
        TraitsOf(collection).dataKeepsReportId ? data : data.subspan(1);
    // Both forms of the output report are tried before any feature report, so an output report
    // without an id wins over a feature report whose id matches.
    for (ReportType type : {ReportType::Output, ReportType::Feature}) {
        const ReportLayout* numbered = data[0] != 0 ? FindReport(declared, type, data[0]) : nullptr;
        if (numbered != nullptr) {
            return Fit(type, data[0], data.subspan(1), *numbered);
        }
        if (const ReportLayout* unnumbered = FindReport(declared, type, 0)) {
            return Fit(type, 0, unnumberedPayload, *unnumbered);
        }
    }
    return std::nullopt;
}

}  // namespace tessarin::pellix
