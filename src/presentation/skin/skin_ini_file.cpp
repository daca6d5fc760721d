/*
 * Reads and writes single text values of one INI file. Read chooses between two readers by the
 * length asked for, cuts the text and reports an empty result as no value; Write passes straight
 * through.
 */
#include "presentation/skin/skin_ini_file.h"

#include "common/text.h"

namespace tessarin {
namespace {

std::u16string CutTo(std::u16string text, std::size_t maxLength) {
    if (text.size() > maxLength) {
        std::size_t length = maxLength;
        // A cut must not leave half a surrogate pair: two letters and a pair are 4 units, and cut
        // to 3 they would end in the pair's first half, so 2 are kept.
        const bool splitsPair =
            length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF;
        text.resize(splitsPair ? length - 1 : length);
    }
    return text;
}

// Values longer than the common reader keeps (the skinned dialog's picture names).
std::u16string ReadLongValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::u16string_view defaultValue) {
    // A value that is found wins over the default even when it is empty.
    if (const std::optional<std::string> value = ReadIniValue(file, section, key)) {
        return Utf16FromUtf8(*value);
    }
    return std::u16string(defaultValue);
}

}  // namespace

std::optional<std::u16string> CIniFile::Read(std::string_view section, std::string_view key,
                                             std::u16string_view defaultValue,
                                             std::size_t maxLength) const {
    std::u16string text = maxLength <= kIniValueMaxLength
                              ? ReadIniString(path_, section, key, defaultValue)
                              : ReadLongValue(path_, section, key, defaultValue);
    // The default is cut like a stored value.
    text = CutTo(std::move(text), maxLength);
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

bool CIniFile::Write(std::string_view section, std::string_view key,
                     std::u16string_view text) const {
    return WriteIniString(path_, section, key, text);
}

}  // namespace tessarin
