/*
 * Reads and writes single INI values: reads are answered from the cached index of the file, while
 * a write works on text read anew. ReadIniString adds to ReadIniValue the conversion to UTF-16 and
 * the length cut, which applies to the default as well. WriteIniString has WithIniValue build the
 * whole new text, replaces the file and then drops the cached index.
 */
#include "formats/ini/ini_file.h"

#include <cstdint>
#include <span>

#include "common/text.h"
#include "formats/ini/ini_cache.h"
#include "formats/ini/ini_text.h"
#include "formats/ini/text_file_read.h"
#include "platform/system/atomic_file.h"

namespace tessarin {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

std::u16string CutToValueLength(std::u16string text) {
    if (text.size() > kIniValueMaxLength) {
        std::size_t length = kIniValueMaxLength;
        // If unit 258 is a high surrogate, its low half at 259 would be lost, so the result keeps
        // 258 units.
        if (IsHighSurrogate(text[length - 1])) {
            --length;
        }
        text.resize(length);
    }
    return text;
}

}  // namespace

std::u16string ReadIniString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::u16string_view defaultValue) {
    if (const std::optional<std::string> value = ReadIniValue(file, section, key)) {
        return CutToValueLength(Utf16FromUtf8(*value));
    }
    return CutToValueLength(std::u16string(defaultValue));
}

std::optional<std::string> ReadIniValue(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key) {
    const std::shared_ptr<const IniIndex> index = CachedIniIndex(file);
    if (!index) {
        return std::nullopt;
    }
    // The view points into the index, so it is copied before the shared pointer is released.
    if (const std::optional<std::string_view> value = index->Find(section, key)) {
        return std::string(*value);
    }
    return std::nullopt;
}

bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::u16string_view value) {
    std::string content;
    // A missing file passes: its empty content makes WithIniValue start a new text.
    if (ReadTextFile(file, content) == TextFileRead::Failed) {
        return false;
    }
    std::optional<std::string> updated = WithIniValue(content, section, key, Utf8FromUtf16(value));
    if (!updated) {
        return false;
    }
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(updated->data()), updated->size());
    const bool written = WriteFileAtomically(file, {bytes});
    ForgetCachedIni(file);
    return written;
}

}  // namespace tessarin
