/*
 * Reads and writes one INI value at a time as UTF-16 over a file held as UTF-8. A read gives the
 * default when the file cannot be read or has no such key. A write takes the file's whole text,
 * changes the one value in it and replaces the file atomically.
 */
#include "presentation/ini/ini_file.h"

#include <cstdint>
#include <span>

#include "common/text.h"
#include "platform/system/atomic_file.h"
#include "presentation/ini/ini_text.h"
#include "presentation/ini/text_file_read.h"

namespace tessarin {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

std::u16string CutToValueLength(std::u16string text) {
    if (text.size() > kIniValueMaxLength) {
        std::size_t length = kIniValueMaxLength;
        // A cut between the halves of a surrogate pair would leave a lone high half, so the text
        // then ends one unit earlier.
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
    std::string content;
    if (ReadTextFile(file, content) == TextFileRead::Ok) {
        if (auto value = FindIniValue(content, section, key)) {
            return CutToValueLength(Utf16FromUtf8(*value));
        }
    }
    return CutToValueLength(std::u16string(defaultValue));
}

bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::u16string_view value) {
    std::string content;
    // A missing file is no failure: the content stays empty and the value starts a new file. After
    // a failed read, writing would replace text that was never seen.
    if (ReadTextFile(file, content) == TextFileRead::Failed) {
        return false;
    }
    std::optional<std::string> updated = WithIniValue(content, section, key, Utf8FromUtf16(value));
    if (!updated) {
        return false;
    }
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(updated->data()), updated->size());
    return WriteFileAtomically(file, {bytes});
}

}  // namespace tessarin
