#include <algorithm>

#include "model/keys/key_identity.h"
#include "model/keys/media_table.h"

namespace tessarin {
namespace {

// Keys for which only one event arrives instead of a press and a release.
constexpr KeyId kSingleEventKeys[] = {0x054, 0x071, 0x072, 0x137};

}  // namespace

bool IsMediaKey(KeyId id) {
    const auto& media = MediaTable();
    return std::any_of(media.begin(), media.end(),
                       [id](const MediaFunction& function) { return function.keyId == id; });
}

bool IsSingleEventKey(KeyId id) {
    return std::find(std::begin(kSingleEventKeys), std::end(kSingleEventKeys), id) !=
           std::end(kSingleEventKeys);
}

}  // namespace tessarin
