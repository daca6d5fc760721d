/*
 * Checks the steps from the environment to a display language: which locale variable counts, which
 * Windows identifier its name maps to, and which of 2052, 1028 and 1033 is chosen for that
 * identifier.
 */
#include "presentation/language/system_language.h"

#include <gtest/gtest.h>

#include "scoped_locale.h"

namespace tessarin {
namespace {

TEST(LanguageIdFromLocale, MapsLocaleNamesToWindowsIdentifiers) {
    struct Case {
        const char* locale;
        std::uint16_t id;
    };
    // Letter case, "-" or "_" and the suffix after "." or "@" make no difference. An unknown
    // region falls back to its language, so de_ZZ gives 0x0407; an unknown language or an empty
    // name gives 0x0409.
    const Case cases[] = {
        {"zh_CN.UTF-8", 0x0804}, {"zh_SG", 0x1004},
        {"zh_TW.UTF-8", 0x0404}, {"zh_HK.UTF-8", 0x0C04},
        {"zh_MO", 0x1404},       {"zh", 0x0804},
        {"ZH-tw", 0x0404},       {"en_US.UTF-8", 0x0409},
        {"en_GB.UTF-8", 0x0809}, {"en_AU", 0x0C09},
        {"en_ZZ", 0x0409},       {"de_DE@euro", 0x0407},
        {"de_AT.UTF-8", 0x0C07}, {"de_ZZ", 0x0407},
        {"fr_FR.UTF-8", 0x040C}, {"fr_CA", 0x0C0C},
        {"ja_JP.eucJP", 0x0411}, {"pt_BR", 0x0416},
        {"C", 0x0409},           {"POSIX", 0x0409},
        {"C.UTF-8", 0x0409},     {"", 0x0409},
        {"xx_YY", 0x0409},       {"@", 0x0409},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageIdFromLocale(c.locale), c.id) << c.locale;
    }
}

TEST(SystemDefaultLanguageId, ReadsTheMessagesLocale) {
    {
        // With LC_ALL unset, LC_MESSAGES wins over LANG. The block ends the override before the
        // next one starts.
        testing::ScopedLocale locale(nullptr, "zh_TW.UTF-8", "de_DE.UTF-8");
        EXPECT_EQ(SystemDefaultLanguageId(), 0x0404);
    }
    {
        testing::ScopedLocale locale("fr_FR.UTF-8", "zh_TW.UTF-8", "de_DE.UTF-8");
        EXPECT_EQ(SystemDefaultLanguageId(), 0x040C);
    }
    testing::ScopedLocale locale(nullptr, nullptr, nullptr);
    EXPECT_EQ(SystemDefaultLanguageId(), 0x0409);
}

TEST(AutomaticLanguageId, SubstitutesThenFallsBackToEnglish) {
    struct Case {
        std::uint32_t system;
        std::uint32_t chosen;
    };
    // Only 0x0C04 and 0x1004 are substituted, by 0x0804 (2052) and 0x0404 (1028). 0x1404 is
    // Chinese as well but ends at 1033.
    const Case cases[] = {
        {0x0C04, 2052}, {0x1004, 1028}, {0x0804, 2052}, {0x0404, 1028}, {0x1404, 1033},
        {0x0809, 1033}, {0x2C09, 1033}, {0x0409, 1033}, {0x0407, 1033}, {0x0000, 1033},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutomaticLanguageId(c.system), c.chosen) << std::hex << c.system;
    }
}

}  // namespace
}  // namespace tessarin
