/*
 * Turns the text of the user store into a list of typed entries and back. ParseStoreText walks the
 * lines while remembering the current section key, and unescapes names and strings;
 * FormatStoreText groups entries by key and escapes them again. Text is UTF-8 in the file and
 * UTF-16 in names and string values, so escaping works on the UTF-8 bytes. The parser relies on
 * the escaping: a raw '=' or bracket in a line is taken as structure.
 */
#include "shell/settings/store_text.h"

#include <algorithm>
#include <optional>

#include "common/text.h"

namespace tessarin {
namespace {

constexpr std::string_view kHeader = "# Tessarin user settings\n";
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kStringPrefix = "sz:";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool NeedsEscape(std::string_view field, std::size_t i) {
    auto byte = static_cast<unsigned char>(field[i]);
    switch (byte) {
        case '%':
        case '=':
        case '[':
        case ']':
        case '#':
        case 0x7F:
            return true;
        // Inner spaces stay readable: " a b " becomes "%20a b%20".
        case ' ':
            return i == 0 || i + 1 == field.size();
        default:
            // Bytes from 0x80 up are not escaped, so UTF-8 text beyond ASCII stays as it is.
            return byte < 0x20;
    }
}

std::string Escape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (NeedsEscape(field, i)) {
            auto byte = static_cast<unsigned char>(field[i]);
            out += '%';
            // High half first, in capitals: '=' is 0x3D, giving 3 and 13, hence "%3D".
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        } else {
            out += field[i];
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::string> Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // Both digits must lie inside the field. In "a%3" the sign is at 1 and 1 + 2 reaches the
        // size 3, so the whole field is rejected; "a%3D" passes.
        if (i + 2 >= field.size()) {
            return std::nullopt;
        }
        int high = HexValue(field[i + 1]);
        int low = HexValue(field[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        // Steps over the two digits; the loop itself steps over the sign.
        i += 2;
    }
    return out;
}

std::optional<std::uint32_t> ParseDword(std::string_view digits) {
    // At most eight hex digits fit in 32 bits, so the sum below cannot overflow. Fewer are
    // accepted: "1F" gives 1, then 1 * 16 + 15 = 31.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        int digit = HexValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<StoreValue> ParseValue(std::string_view text) {
    // The prefix decides the type. Text with neither prefix, or with a bad number or escape,
    // yields nothing, and the caller drops the line.
    if (text.starts_with(kDwordPrefix)) {
        if (auto number = ParseDword(text.substr(kDwordPrefix.size()))) {
            return StoreValue(*number);
        }
    } else if (text.starts_with(kStringPrefix)) {
        if (auto content = Unescape(text.substr(kStringPrefix.size()))) {
            return StoreValue(Utf16FromUtf8(*content));
        }
    }
    return std::nullopt;
}

std::string FormatValue(const StoreValue& value) {
    if (const auto* number = std::get_if<std::uint32_t>(&value)) {
        std::string out(kDwordPrefix);
        // Eight digits from the highest half-byte down, zeros included: 31 is written as
        // "0000001F".
        for (int shift = 28; shift >= 0; shift -= 4) {
            out += kHexDigits[(*number >> shift) & 0x0F];
        }
        return out;
    }
    return std::string(kStringPrefix) + Escape(Utf8FromUtf16(std::get<std::u16string>(value)));
}

bool Contains(const std::vector<StoreEntry>& entries, std::string_view key,
              std::u16string_view name) {
    return std::ranges::any_of(entries, [&](const StoreEntry& entry) {
        return SameStoreKey(entry.key, key) && SameStoreName(entry.name, name);
    });
}

template <typename Char>
Char AsciiLower(Char c) {
    // Letters outside A to Z are returned unchanged, so the comparison does not depend on the
    // locale.
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameStoreKey(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool SameStoreName(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(
        a, b, [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

std::vector<StoreEntry> ParseStoreText(std::string_view text) {
    std::vector<StoreEntry> entries;
    // The section in force. It is empty before the first header, and value lines are skipped while
    // it is.
    std::optional<std::string> key;
    while (!text.empty()) {
        std::size_t stop = text.find('\n');
        std::string_view line = text.substr(0, stop);
        // Without a final newline the rest of the text is the last line, and removing it whole
        // ends the loop.
        text.remove_prefix(stop == std::string_view::npos ? text.size() : stop + 1);
        // Accepts files saved with CRLF line ends.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // A broken header clears the key, so the lines after it are skipped instead of landing
            // in the section before.
            key = line.size() >= 2 && line.back() == ']' ? Unescape(line.substr(1, line.size() - 2))
                                                         : std::nullopt;
            continue;
        }
        // The first raw '=' is the separator, since Escape writes one inside a name as %3D.
        std::size_t equals = line.find('=');
        if (!key || equals == std::string_view::npos) {
            continue;
        }
        auto name = Unescape(line.substr(0, equals));
        auto value = ParseValue(line.substr(equals + 1));
        if (!name || !value) {
            continue;
        }
        std::u16string name16 = Utf16FromUtf8(*name);
        if (!Contains(entries, *key, name16)) {
            entries.push_back({*key, std::move(name16), std::move(*value)});
        }
    }
    return entries;
}

std::string FormatStoreText(const std::vector<StoreEntry>& entries) {
    std::string out(kHeader);
    // Marks entries already put out, so that entries of one key scattered through the list share a
    // single header.
    std::vector<bool> written(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (written[i]) {
            continue;
        }
        out.append("[").append(Escape(entries[i].key)).append("]\n");
        // Starting at i is enough, because everything before it has been written by now. The
        // header takes the spelling of the first entry, even for entries whose key differs in
        // case.
        for (std::size_t j = i; j < entries.size(); ++j) {
            if (!written[j] && SameStoreKey(entries[j].key, entries[i].key)) {
                out.append(Escape(Utf8FromUtf16(entries[j].name)))
                    .append("=")
                    .append(FormatValue(entries[j].value))
                    .append("\n");
                written[j] = true;
            }
        }
    }
    return out;
}

}  // namespace tessarin
