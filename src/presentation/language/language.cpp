/*
 * Finds the current language and fetches its texts. The identifier comes from the user's stored
 * value, or from the system locale on first use; its place in the table gives the language index,
 * and the index gives the file that each text is read from. The section is what sets the three
 * text functions apart.
 */
#include "presentation/language/language.h"

#include <array>
#include <cstdio>

#include "formats/ini/ini_file.h"
#include "presentation/language/system_language.h"
#include "shell/app_paths.h"
#include "shell/settings/registry_values.h"

namespace tessarin {
namespace {

// Language identifiers by language index; index 3 names a file no operation produces.
constexpr std::array<std::uint32_t, 4> kLanguageTable = {
    kLanguageEnglish, kLanguageSimplifiedChinese, kLanguageTraditionalChinese, 0};

constexpr std::u16string_view kMissingText = u"#Error";

std::filesystem::path LanguageFilePath(int languageIndex) {
    // An index outside 0 to 3 is read as 0, English, so the table is never overrun. Index 1 gives
    // "Lang0804.ini".
    std::size_t index =
        languageIndex < 0 || languageIndex > 3 ? 0 : static_cast<std::size_t>(languageIndex);
    char name[32];
    std::snprintf(name, sizeof name, "Lang%04X.ini", kLanguageTable[index]);
    return GetAppPaths().programFolder / name;
}

std::u16string LookUp(std::string_view section, std::string_view key, int languageIndex) {
    return ReadIniString(LanguageFilePath(languageIndex), section, key, kMissingText);
}

}  // namespace

std::uint32_t GetLanguageId() {
    std::uint32_t id = ReadDwordOrDefault(kUserKey, kLanguageIdValue, 0);
    if (id != 0) {
        return id;
    }
    id = AutomaticLanguageId(SystemDefaultLanguageId());
    // Storing the choice fixes it: a later change of the system locale no longer alters the
    // language.
    WriteDword(kUserKey, kLanguageIdValue, id);
    return id;
}

int GetLanguageIndex() {
    const std::uint32_t id = GetLanguageId();
    // Stops before the table's last entry, so index 3 is never given as the current language.
    for (std::size_t i = 0; i < 3; ++i) {
        if (kLanguageTable[i] == id) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::u16string GetLangText(std::string_view key, int languageIndex) {
    return LookUp("TEXT", key, languageIndex);
}

std::u16string GetLightText(std::string_view key, int languageIndex) {
    return LookUp("LIGHT", key, languageIndex);
}

std::u16string GetModeText(std::string_view key, int languageIndex) {
    return LookUp("MODE", key, languageIndex);
}

std::u16string LangText(std::string_view key) {
    return GetLangText(key, GetLanguageIndex());
}

}  // namespace tessarin
