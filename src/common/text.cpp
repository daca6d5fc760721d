/*
 * Converts between UTF-8 and UTF-16, fills one placeholder in a format, and reads decimal numbers
 * and hex digits. Both conversions work one code point at a time: decode, put kReplacement in
 * place of what is invalid, then append in the other encoding. FormatWithNumber and FormatWithText
 * share ReplaceFirst and differ only in the conversion letters they accept. The functions keep no
 * state between calls.
 */
#include "common/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tessarin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Does no checking of its own: the caller has already replaced lone surrogates. U+20AC, for
// example, gives the bytes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // What remains is a 20-bit value, split into two halves of ten bits: U+1F600 leaves 0xF600
        // and gives D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Which placeholder conversions a format may carry for each argument kind.
bool IsNumberConversion(char16_t c) {
    return c == u'd' || c == u'i' || c == u'u';
}
bool IsTextConversion(char16_t c) {
    return c == u's' || c == u'S';
}

// `accept` decides which letter completes a placeholder. Width and flags are skipped, not applied:
// "%02d" with 5 gives "5". A precision is not recognised, so "%.2d" is copied unchanged.
template <typename Accept>
std::u16string ReplaceFirst(std::u16string_view format, std::u16string_view value, Accept accept) {
    std::u16string out;
    out.reserve(format.size() + value.size());
    bool replaced = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char16_t c = format[i];
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        // Skip flags, width and length modifiers ("%02d", "%ls").
        std::size_t j = i + 1;
        if (format[j] == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        while (j < format.size() && (format[j] == u'-' || format[j] == u'0' || format[j] == u'+' ||
                                     (format[j] >= u'1' && format[j] <= u'9') ||
                                     format[j] == u'l' || format[j] == u'h')) {
            ++j;
        }
        if (j < format.size() && !replaced && accept(format[j])) {
            out += value;
            replaced = true;
            i = j;
        } else {
            // Only the '%' is copied and i stays put, so the characters after it go through the
            // loop as usual. A second "%d" is kept this way.
            out += c;
        }
    }
    return out;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    while (i < text.size()) {
        std::uint8_t b = byte(i);
        // These defaults cover a byte that cannot start a sequence, such as a stray 0x80: one
        // replacement character, one byte consumed.
        char32_t c = kReplacement;
        std::size_t length = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
        }
        if (length > 1) {
            if (i + length > text.size()) {
                // The sequence is cut off by the end of the text; its first byte is replaced and
                // the rest is tried again byte by byte.
                length = 1;
            } else {
                // Keeps the payload bits of the first byte: for length 3 the mask is 0x7F >> 3 =
                // 0x0F.
                char32_t value = b & (0x7F >> length);
                bool ok = true;
                for (std::size_t k = 1; k < length; ++k) {
                    if ((byte(i + k) & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    value = (value << 6) | (byte(i + k) & 0x3F);
                }
                // The smallest code point each length may encode, indexed by length. C0 AF decodes
                // to 0x2F, below 0x80, so it is rejected and becomes two replacement characters.
                constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
                if (ok && value >= kMinimum[length] && value <= 0x10FFFF &&
                    (value < 0xD800 || value > 0xDFFF)) {
                    c = value;
                } else {
                    // Going on just one byte later keeps valid text that follows: E2 41 42 gives a
                    // replacement character, then "AB".
                    length = 1;
                }
            }
        }
        AppendUtf16(out, c);
        i += length;
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The reverse of the split in AppendUtf16: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string FormatWithNumber(std::u16string_view format, long long number) {
    return ReplaceFirst(format, Utf16FromUtf8(std::to_string(number)), IsNumberConversion);
}

std::u16string FormatWithText(std::u16string_view format, std::u16string_view text) {
    return ReplaceFirst(format, text, IsTextConversion);
}

int LeadingDecimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // One more than the largest int, which is the magnitude of the smallest, so a negative number
    // can reach the full range.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping at each digit keeps the product from overflowing, however many digits follow.
        value = std::min(value * 10 + (text[i] - u'0'), kLimit);
    }
    return static_cast<int>(negative ? -value : std::min(value, kLimit - 1));
}

int HexDigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a') + 10;
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A') + 10;
    }
    return -1;
}

}  // namespace tessarin
