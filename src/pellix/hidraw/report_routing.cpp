#include "pellix/hidraw/report_routing.h"

#include <algorithm>

namespace tessarin::pellix {

namespace {

const ReportLayout* FindReport(const CollectionLayout& collection, ReportType type,
                               std::uint8_t id) {
    const auto& reports = collection.Of(type);
    auto found = std::find_if(reports.begin(), reports.end(),
                              [&](const ReportLayout& report) { return report.id == id; });
    return found == reports.end() ? nullptr : &*found;
}

}  // namespace

std::optional<RoutedInput> RouteInputReport(const DescriptorLayout& layout,
                                            std::span<const std::uint8_t> report) {
    if (report.empty()) {
        return std::nullopt;
    }
    for (Collection collection : kAllCollections) {
        const CollectionLayout& declared = layout.Of(collection);
        if (!declared.present) {
            continue;
        }
        if (!layout.numbered) {
            if (!declared.Of(ReportType::Input).empty()) {
                return RoutedInput{.collection = collection, .offset = 0, .reportId = 0};
            }
            continue;
        }
        if (FindReport(declared, ReportType::Input, report[0]) != nullptr) {
            std::size_t offset = TraitsOf(collection).dataKeepsReportId ? 0 : 1;
            return RoutedInput{.collection = collection, .offset = offset, .reportId = report[0]};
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
    std::uint8_t id = layout.numbered ? data[0] : 0;
    for (ReportType type : {ReportType::Output, ReportType::Feature}) {
        const ReportLayout* report = FindReport(declared, type, id);
        if (report == nullptr) {
            continue;
        }
        OutgoingReport outgoing{.type = type, .bytes = {}};
        if (!layout.numbered) {
            outgoing.bytes.push_back(0);
        }
        outgoing.bytes.insert(outgoing.bytes.end(), data.begin(), data.end());
        std::size_t declaredBytes = 1 + (std::size_t{report->bits} + 7) / 8;
        if (outgoing.bytes.size() < declaredBytes) {
            outgoing.bytes.resize(declaredBytes, 0);
        }
        return outgoing;
    }
    return std::nullopt;
}

}  // namespace tessarin::pellix
