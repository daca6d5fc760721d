#pragma once

#include <optional>

#include "pellix.h"
#include "pellix/collection.h"

namespace tessarin::pellix {

// The collections of the keyboard a selector names: none when its vendor or product is not the
// keyboard's; all three when it leaves usage page and usage out of its mask.
CollectionMask MatchSelector(const DeviceSelector& selector);

// The one collection a selector names, or nothing when it names none or several.
std::optional<Collection> SingleCollection(const DeviceSelector& selector);

// The full selector of a collection (every field in the mask).
DeviceSelector SelectorOf(Collection collection);

}  // namespace tessarin::pellix
