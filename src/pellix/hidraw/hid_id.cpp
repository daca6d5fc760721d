/*
 * Takes the three hexadecimal fields from left to right, stopping at the first bad one, and yields
 * a result only if the whole text fits.
 */
#include "pellix/hidraw/hid_id.h"

#include <charconv>

namespace tessarin::pellix {

namespace {

// One hexadecimal field up to the next ':' (or the end); advances `text` past it.
std::optional<std::uint32_t> TakeField(std::string_view& text, bool last) {
    std::size_t end = text.find(':');
    // A colon must follow the first two fields but not the last, so "3:C45" and "3:C45:7650:1" are
    // both refused.
    if (last != (end == std::string_view::npos)) {
        return std::nullopt;
    }
    std::string_view field = text.substr(0, end);
    std::uint32_t value = 0;
    auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    if (field.empty() || error != std::errc{} || rest != field.data() + field.size()) {
        return std::nullopt;
    }
    text.remove_prefix(last ? text.size() : end + 1);
    return value;
}

}  // namespace

std::optional<HidId> ParseHidId(std::string_view text) {
    std::optional<std::uint32_t> bus = TakeField(text, false);
    std::optional<std::uint32_t> vendor = bus ? TakeField(text, false) : std::nullopt;
    std::optional<std::uint32_t> product = vendor ? TakeField(text, true) : std::nullopt;
    // The fields are read as 32 bits, so the range is checked before narrowing, which would turn
    // 00010C45 into 0C45.
    if (!product || *vendor > 0xFFFF || *product > 0xFFFF) {
        return std::nullopt;
    }
    return HidId{.bus = *bus,
                 .vendor = static_cast<std::uint16_t>(*vendor),
                 .product = static_cast<std::uint16_t>(*product)};
}

}  // namespace tessarin::pellix
