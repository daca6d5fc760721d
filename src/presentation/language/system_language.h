#pragma once

#include <cstdint>
#include <string_view>

namespace tessarin {

// The Windows language identifier of a POSIX locale name ("zh_TW.UTF-8", "de_DE@euro", "fr").
// "C", "POSIX", an empty name and any language not in the table give English (0x0409); a
// known language with an unknown territory gives that language's main identifier.
std::uint16_t LanguageIdFromLocale(std::string_view locale);

// The system default language: the identifier of the messages locale.
std::uint16_t SystemDefaultLanguageId();

// The automatic choice for a system language: substituted through the fixed table, then kept
// when it is one of the supported languages, else English (1033).
std::uint32_t AutomaticLanguageId(std::uint32_t systemLanguageId);

}  // namespace tessarin
