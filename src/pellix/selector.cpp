/*
 * Translates between the caller's selector record and the library's own collections. MatchSelector
 * yields a bit mask of the collections that fit, SingleCollection narrows that to exactly one, and
 * SelectorOf builds the record for a given collection.
 */
#include "pellix/selector.h"

#include <bit>

namespace tessarin::pellix {

namespace {

// A field whose mask bit is clear fits whatever value it holds.
bool Fits(const DeviceSelector& selector, std::uint32_t bit, std::uint16_t wanted,
          std::uint16_t actual) {
    return (selector.matchMask & bit) == 0 || wanted == actual;
}

}  // namespace

CollectionMask MatchSelector(const DeviceSelector& selector) {
    if (!Fits(selector, PELLIX_MATCH_VENDOR, selector.vendorId, kVendorId) ||
        !Fits(selector, PELLIX_MATCH_PRODUCT, selector.productId, kProductId)) {
        return 0;
    }
    CollectionMask mask = 0;
    for (Collection collection : kAllCollections) {
        const CollectionTraits& traits = TraitsOf(collection);
        if (Fits(selector, PELLIX_MATCH_USAGE_PAGE, selector.usagePage, traits.usagePage) &&
            Fits(selector, PELLIX_MATCH_USAGE, selector.usage, traits.usage)) {
            mask = static_cast<CollectionMask>(mask | MaskOf(collection));
        }
    }
    return mask;
}

std::optional<Collection> SingleCollection(const DeviceSelector& selector) {
    CollectionMask mask = MatchSelector(selector);
    // A matchMask of 0x3 checks vendor and product alone, so several bits are set and no single
    // collection is named.
    if (std::popcount(mask) != 1) {
        return std::nullopt;
    }
    // The bit's position is taken as the enum value (mask 4 gives 2), so MaskOf must keep to that
    // numbering.
    return static_cast<Collection>(std::countr_zero(mask));
}

DeviceSelector SelectorOf(Collection collection) {
    const CollectionTraits& traits = TraitsOf(collection);
    return DeviceSelector{
        .matchMask = PELLIX_MATCH_VENDOR | PELLIX_MATCH_PRODUCT | PELLIX_MATCH_USAGE_PAGE |
                     PELLIX_MATCH_USAGE,
        .vendorId = kVendorId,
        .productId = kProductId,
        .usagePage = traits.usagePage,
        .usage = traits.usage,
        .reserved = 0,
    };
}

}  // namespace tessarin::pellix
