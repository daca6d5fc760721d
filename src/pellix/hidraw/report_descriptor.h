#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pellix/collection.h"

namespace tessarin::pellix {

enum class ReportType : std::uint8_t { Input = 0, Output = 1, Feature = 2 };
inline constexpr std::size_t kReportTypeCount = 3;

// One report of a collection: its id (0 for a report that carries none) and the bits of data
// after the id. Whether a report carries an id is decided for each collection and type.
struct ReportLayout {
    std::uint8_t id = 0;
    std::uint32_t bits = 0;
    bool operator==(const ReportLayout&) const = default;
};

struct CollectionLayout {
    bool present = false;
    std::array<std::vector<ReportLayout>, kReportTypeCount> reports;  // by ReportType

    const std::vector<ReportLayout>& Of(ReportType type) const {
        return reports[static_cast<std::size_t>(type)];
    }
};

// What one node's report descriptor says about the keyboard's three collections.
struct DescriptorLayout {
    std::array<CollectionLayout, kCollectionCount> collections;

    const CollectionLayout& Of(Collection collection) const {
        return collections[IndexOf(collection)];
    }
    CollectionMask Present() const;
};

enum class DescriptorError : std::uint8_t {
    None,
    Truncated,           // an item runs past the end
    UnopenedEnd,         // End Collection without a Collection
    UnclosedCollection,  // the descriptor ends inside a collection
    NestingTooDeep,
    BadReportId,    // Report ID 0 or above 255
    BadReportSize,  // Report Size above 256 bits, or a report longer than 4096 bytes
    PushOverflow,
    PopWithoutPush,
};

struct DescriptorParse {
    DescriptorError error = DescriptorError::None;
    DescriptorLayout layout;  // empty when error is not None
};

// Finds the three collections (by usage page and usage of a top-level collection) and the ids
// and sizes of their input, output and feature reports. A usage of one or two bytes takes the
// Usage Page in force at the main item that uses it, so "Usage, Usage Page, Collection" names
// the collection as the kernel reads it.
DescriptorParse ParseReportDescriptor(std::span<const std::uint8_t> descriptor);

}  // namespace tessarin::pellix
