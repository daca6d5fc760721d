#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessarin::pellix {

inline constexpr std::uint16_t kVendorId = 0x0C45;
inline constexpr std::uint16_t kProductId = 0x7650;

// The keyboard's three top-level collections.
enum class Collection : std::uint8_t { Control = 0, Consumer = 1, Bank = 2 };
inline constexpr std::size_t kCollectionCount = 3;

struct CollectionTraits {
    std::uint16_t usagePage;
    std::uint16_t usage;
    // The control collection's data is a whole command report, report number included; the
    // others hand over the report's data after its id.
    bool dataKeepsReportId;
};

inline constexpr std::array<CollectionTraits, kCollectionCount> kCollectionTraits{{
    {.usagePage = 0xFF1C, .usage = 0x0092, .dataKeepsReportId = true},
    {.usagePage = 0x000C, .usage = 0x0001, .dataKeepsReportId = false},
    {.usagePage = 0x0008, .usage = 0x0089, .dataKeepsReportId = false},
}};

inline constexpr std::array<Collection, kCollectionCount> kAllCollections{
    Collection::Control, Collection::Consumer, Collection::Bank};

inline constexpr std::size_t IndexOf(Collection collection) {
    return static_cast<std::size_t>(collection);
}

inline constexpr const CollectionTraits& TraitsOf(Collection collection) {
    return kCollectionTraits[IndexOf(collection)];
}

// A set of collections, one bit each.
using CollectionMask = std::uint8_t;

inline constexpr CollectionMask MaskOf(Collection collection) {
    return static_cast<CollectionMask>(1u << IndexOf(collection));
}

inline constexpr CollectionMask kEveryCollection = (1u << kCollectionCount) - 1;

}  // namespace tessarin::pellix
