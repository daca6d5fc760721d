// The INI reader and writer on arbitrary bytes: lookups of fixed and input-made names, and a
// write whose result must read back the value just written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/ini/ini_text.h"
#include "inputs/fuzz_inputs.h"

namespace tessarin::fuzz {
namespace {

// Looks up each pairing of these sections and keys in the input, then cuts a section, key and
// value out of the same input and writes them into it. Values found by the fixed lookups must be
// views into the searched text, not copies. A failed check aborts.
constexpr std::string_view kSections[] = {"TEXT", "LIGHT", "MODE", "KEYCOLOR", ""};
constexpr std::string_view kKeys[] = {"MAIN_CAPTION", "Usb", "1", "DengCheck", ""};

}  // namespace

void IniInput(FuzzInput input) {
    const std::size_t size = input.size();
    const std::string_view content(reinterpret_cast<const char*>(input.data()), size);
    for (std::string_view section : kSections) {
        for (std::string_view key : kKeys) {
            if (auto value = FindIniValue(content, section, key)) {
                if (value->data() < content.data() ||
                    value->data() + value->size() > content.data() + content.size()) {
                    std::abort();
                }
            }
        }
    }
    // Names and a value taken from the input itself.
    const std::size_t third = size / 3;
    // With 60 bytes a third is 20, so the section is bytes 0 to 15, the key 20 to 35 and the value
    // 40 to 59. Below 3 bytes both names are empty and the value is the whole input.
    const std::string_view section = content.substr(0, std::min<std::size_t>(third, 16));
    const std::string_view key = content.substr(third, std::min<std::size_t>(third, 16));
    const std::string_view value = content.substr(2 * third, 32);
    (void)FindIniValue(content, section, key);
    // A write that gives no text ends the check.
    if (auto written = WithIniValue(content, section, key, value)) {
        auto back = FindIniValue(*written, section, key);
        std::string_view trimmed = value;
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t' ||
                                    trimmed.front() == '\v' || trimmed.front() == '\f')) {
            trimmed.remove_prefix(1);
        }
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t' ||
                                    trimmed.back() == '\v' || trimmed.back() == '\f')) {
            trimmed.remove_suffix(1);
        }
        // For a value in matching quotes, only its presence is checked, not its text. A lone quote
        // mark is too short to count as quoted.
        const bool quoted = trimmed.size() >= 2 && trimmed.front() == trimmed.back() &&
                            (trimmed.front() == '"' || trimmed.front() == '\'');
        if (!back || (!quoted && *back != trimmed)) {
            std::abort();
        }
    }
}

}  // namespace tessarin::fuzz
