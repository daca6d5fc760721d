#pragma once

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessarin::testing {

// Bytes written as hexadecimal pairs separated by white space; `#` starts a comment that runs
// to the end of the line. Nothing for any other text.
inline std::optional<std::vector<std::uint8_t>> ParseHexText(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '#') {
            while (at < text.size() && text[at] != '\n')
                ++at;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++at;
        } else if (at + 1 < text.size() && digit(c) >= 0 && digit(text[at + 1]) >= 0) {
            bytes.push_back(static_cast<std::uint8_t>(digit(c) * 16 + digit(text[at + 1])));
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

}  // namespace tessarin::testing
