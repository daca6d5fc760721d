/*
 * Turns the messages locale into one of the supported languages in two steps. The first maps the
 * locale's language and territory to a Windows identifier through a table; the second replaces
 * some regional identifiers and turns whatever is still unsupported into English. The first step's
 * result may be a language without texts, such as German, so it has to pass through the second
 * before it selects a language.
 */
#include "presentation/language/system_language.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/system/environment.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr std::uint16_t kEnglishUnitedStates = 0x0409;

// A territory of "" is the language's main identifier, used for any other territory.
struct LocaleLanguage {
    std::string_view language;
    std::string_view territory;
    std::uint16_t id;
};

// Each language here has a row with an empty territory; a new language needs one too, or its
// unlisted territories would fall through to English. The names are in lower case because the
// lookup lowers its input before comparing.
constexpr std::array kLocaleLanguages = std::to_array<LocaleLanguage>({
    {"zh", "", 0x0804},   {"zh", "cn", 0x0804}, {"zh", "sg", 0x1004}, {"zh", "tw", 0x0404},
    {"zh", "hk", 0x0C04}, {"zh", "mo", 0x1404}, {"en", "", 0x0409},   {"en", "us", 0x0409},
    {"en", "gb", 0x0809}, {"en", "au", 0x0C09}, {"en", "ca", 0x1009}, {"en", "nz", 0x1409},
    {"en", "ie", 0x1809}, {"en", "za", 0x1C09}, {"en", "jm", 0x2009}, {"en", "bz", 0x2809},
    {"en", "tt", 0x2C09}, {"en", "zw", 0x3009}, {"en", "ph", 0x3409}, {"en", "in", 0x4009},
    {"en", "my", 0x4409}, {"en", "sg", 0x4809}, {"de", "", 0x0407},   {"de", "de", 0x0407},
    {"de", "ch", 0x0807}, {"de", "at", 0x0C07}, {"de", "lu", 0x1007}, {"de", "li", 0x1407},
    {"fr", "", 0x040C},   {"fr", "fr", 0x040C}, {"fr", "be", 0x080C}, {"fr", "ca", 0x0C0C},
    {"fr", "ch", 0x100C}, {"fr", "lu", 0x140C}, {"fr", "mc", 0x180C}, {"es", "", 0x0C0A},
    {"es", "es", 0x0C0A}, {"es", "mx", 0x080A}, {"es", "co", 0x240A}, {"es", "ar", 0x2C0A},
    {"es", "cl", 0x340A}, {"es", "us", 0x540A}, {"it", "", 0x0410},   {"it", "ch", 0x0810},
    {"pt", "", 0x0816},   {"pt", "br", 0x0416}, {"nl", "", 0x0413},   {"nl", "be", 0x0813},
    {"sv", "", 0x041D},   {"sv", "fi", 0x081D}, {"ar", "", 0x0401},   {"ar", "eg", 0x0C01},
    {"ja", "", 0x0411},   {"ko", "", 0x0412},   {"ru", "", 0x0419},   {"pl", "", 0x0415},
    {"cs", "", 0x0405},   {"da", "", 0x0406},   {"el", "", 0x0408},   {"fi", "", 0x040B},
    {"he", "", 0x040D},   {"hu", "", 0x040E},   {"is", "", 0x040F},   {"nb", "", 0x0414},
    {"no", "", 0x0414},   {"nn", "", 0x0814},   {"ro", "", 0x0418},   {"hr", "", 0x041A},
    {"sk", "", 0x041B},   {"th", "", 0x041E},   {"tr", "", 0x041F},   {"id", "", 0x0421},
    {"uk", "", 0x0422},   {"sl", "", 0x0424},   {"et", "", 0x0425},   {"lv", "", 0x0426},
    {"lt", "", 0x0427},   {"fa", "", 0x0429},   {"vi", "", 0x042A},   {"hi", "", 0x0439},
    {"ms", "", 0x043E},   {"bg", "", 0x0402},   {"ca", "", 0x0403},
});

// System languages that are replaced before the choice, searched in order.
struct Substitution {
    std::uint32_t from;
    std::uint32_t to;
};

// The targets are the supported identifiers in decimal: 2052 is 0x0804, 1028 is 0x0404 and 1033 is
// 0x0409. An identifier is replaced once at most, as the result is not looked up again.
constexpr std::array kSubstitutions = std::to_array<Substitution>({
    {0x0C04, 2052},
    {0x1004, 1028},
    {0x0809, 1033},
    {0x0C09, 1033},
    {0x1009, 1033},
    {0x1409, 1033},
    {0x1809, 1033},
    {0x1C09, 1033},
    {0x2009, 1033},
    {0x2409, 1033},
    {0x2809, 1033},
    {0x2C09, 1033},
});

constexpr std::array<std::uint32_t, 3> kSupportedLanguages = {
    kLanguageEnglish, kLanguageSimplifiedChinese, kLanguageTraditionalChinese};

// Lowers ASCII letters only, so the result does not depend on the process's own locale.
std::string Lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

}  // namespace

std::uint16_t LanguageIdFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "-" is taken as "_" too.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t separator = locale.find_first_of("_-");
    // Without a separator the position is npos and the whole name is the language. "zh_TW.UTF-8"
    // is first cut to "zh_TW", then split into "zh" and "tw", which gives 0x0404.
    std::string language = Lowered(locale.substr(0, separator));
    // The npos case needs its own branch: npos + 1 wraps to 0, and the language would be taken as
    // its own territory.
    std::string territory =
        separator == std::string_view::npos ? "" : Lowered(locale.substr(separator + 1));
    const LocaleLanguage* main = nullptr;
    for (const LocaleLanguage& row : kLocaleLanguages) {
        if (row.language != language) {
            continue;
        }
        if (row.territory == territory) {
            return row.id;
        }
        // Only remembered, since the row for the exact territory may still follow. "fr_XX" matches
        // no territory and ends with 0x040C from this row.
        if (row.territory.empty()) {
            main = &row;
        }
    }
    return main != nullptr ? main->id : kEnglishUnitedStates;
}

std::uint16_t SystemDefaultLanguageId() {
    return LanguageIdFromLocale(MessagesLocale());
}

// 0x0809 becomes 1033, which is supported and kept. 0x0407 has no substitution and is not
// supported, so it gives English.
std::uint32_t AutomaticLanguageId(std::uint32_t systemLanguageId) {
    std::uint32_t id = systemLanguageId;
    auto substitution = std::ranges::find(kSubstitutions, id, &Substitution::from);
    if (substitution != kSubstitutions.end()) {
        id = substitution->to;
    }
    return std::ranges::find(kSupportedLanguages, id) != kSupportedLanguages.end()
               ? id
               : kLanguageEnglish;
}

}  // namespace tessarin
