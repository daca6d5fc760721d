#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin {

inline constexpr std::uint32_t kLanguageEnglish = 0x0409;
inline constexpr std::uint32_t kLanguageSimplifiedChinese = 0x0804;
inline constexpr std::uint32_t kLanguageTraditionalChinese = 0x0404;

// The stored language choice ("dwLanguageId"); 0 or a missing value is replaced by the
// automatic choice from the system locale, which is then stored.
std::uint32_t GetLanguageId();
// 0 English, 1 Simplified Chinese, 2 Traditional Chinese (any other identifier gives 0).
int GetLanguageIndex();

// Texts from the language file of the given index, sections "TEXT", "LIGHT" and "MODE". A
// missing file or key gives "#Error"; a key with an empty value gives the empty text.
std::u16string GetLangText(std::string_view key, int languageIndex);
std::u16string GetLightText(std::string_view key, int languageIndex);
std::u16string GetModeText(std::string_view key, int languageIndex);

// GetLangText in the current language.
std::u16string LangText(std::string_view key);

}  // namespace tessarin
