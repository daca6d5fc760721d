/*
 * Turns the text of a skin file entry into four integers, and those into widget geometry.
 * ParseSkinRect walks the text with one position that ReadNumber moves forward; the first missing
 * comma or number ends the walk, and the numbers read until then are kept. ReadSkinRect takes the
 * text from the ini file. Negative sizes pass through unchanged until ToQRect raises them to 0.
 */
#include "presentation/skin/skin_rect.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "formats/ini/ini_file.h"

namespace tessarin {
namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// One "%d" at `pos`; nothing when no number can be read there.
std::optional<int> ReadNumber(std::u16string_view text, std::size_t& pos) {
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos >= text.size() || !IsDigit(text[pos])) {
        return std::nullopt;
    }
    long long value = 0;
    // One more than the int maximum, 2147483648, so that the digits of the int minimum still pass
    // before the sign is applied. Stopping here also keeps value * 10 far from overflowing.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - u'0');
        if (value > kLimit) {
            return std::nullopt;
        }
        ++pos;
    }
    value = negative ? -value : value;
    // Only +2147483648 is caught here; the loop lets it through for the sake of -2147483648.
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

SkinRect ParseSkinRect(std::u16string_view value) {
    // "10,20,,5" gives 10, 20, 1, 1: the empty third number ends the loop before the 5.
    std::array<int, 4> numbers{1, 1, 1, 1};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            // Whitespace is not skipped before a comma, so "3 ,4" stops after the 3.
            if (pos >= value.size() || value[pos] != u',') {
                break;
            }
            ++pos;
        }
        const std::optional<int> number = ReadNumber(value, pos);
        if (!number) {
            break;
        }
        numbers[i] = *number;
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

SkinRect ReadSkinRect(const std::filesystem::path& skinFile, std::string_view section,
                      std::string_view key) {
    return ParseSkinRect(ReadIniString(skinFile, section, key, u"1,1,1,1,x"));
}

QRect ToQRect(const SkinRect& rect) {
    return {rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0)};
}

}  // namespace tessarin
