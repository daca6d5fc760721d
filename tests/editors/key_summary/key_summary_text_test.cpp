/*
 * Checks the summary text and the accessible name built for a key's assignment, and the slot table
 * behind the pictured keys. Each text case passes a SummaryKey, a KeyAction, a macro list and a
 * language lookup that answers with the lookup key in brackets, so an expected string shows both
 * which texts were asked for and where the names went. The slot cases pin the numbers SummarySlots
 * gives for each bank, and the clearing case then uses that same table as its measure of which
 * entries ClearProfileEntries may change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editors/key_summary/key_summary_text.h"
#include "editors/key_summary/summary_slots.h"
#include "model/keys/media_table.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

// Marks each language text by its key, so the cases show which texts were used, in order.
std::u16string Marked(std::string_view key) {
    return u"[" + std::u16string(key.begin(), key.end()) + u"]";
}

// Marked, with a placeholder in the texts that name what the key does.
std::u16string MarkedFormat(std::string_view key) {
    // The placeholder lets a case see where the name lands: "[ACC_KEY_MACRO %s]" with the macro
    // Nine becomes "[ACC_KEY_MACRO Nine]". Texts without a placeholder stay as Marked would give
    // them.
    const bool format = key == "ACC_KEY_SENDS" || key == "ACC_KEY_MACRO" ||
                        key == "ACC_KEY_MEDIA" || key == "ACC_KEY_FUNCTION";
    return u"[" + std::u16string(key.begin(), key.end()) + (format ? u" %s]" : u"]");
}

// The block starts zeroed, so a name shorter than the field is followed by zero units. The copy
// checks no length: the name must fit in macro.name.
MacroBlock NamedMacro(std::uint16_t id, std::u16string_view name) {
    MacroBlock macro{};
    macro.macroId = id;
    std::memcpy(macro.name, name.data(), name.size() * sizeof(char16_t));
    return macro;
}

// The reserved fields stay zero unless a test sets them afterwards.
KeyAction Act(std::uint16_t type, std::uint32_t parameter = 0, std::uint16_t code = 0) {
    KeyAction action{};
    action.type = type;
    action.code = code;
    action.parameter = parameter;
    return action;
}

class KeySummaryTextTest : public ::testing::Test {
  protected:
    // Runs before the test body asks for a name. The setting outlives the test, since nothing here
    // restores the old value.
    KeySummaryTextTest() { setenv("LC_ALL", "C", 1); }  // key names in English
    testing::ScopedAppPaths paths_;
};

constexpr KeyId kEsc = 0x001;
constexpr KeyId kA = 0x01E;

// The cases cover valid and unmatched parameters. A macro parameter is reduced to its low 16 bits,
// 0x50009 giving macro 9, but a key parameter is not: 0x10000 + kA yields no key name even though
// its low half is kA. An unmatched parameter leaves the place before the closing bracket empty.
// Function parameters count from 0 and their texts from 1, so 10 asks for FUNC_KEY_DESC11.
TEST_F(KeySummaryTextTest, TellsEachAssignmentAfterTheKeyName) {
    const std::vector<MacroBlock> macros = {NamedMacro(7, u"Seven"), NamedMacro(9, u"Nine")};
    const std::u16string esc = KeyName(kEsc);
    const std::u16string a = KeyName(kA);
    // With an empty name the expected strings would still match, and a lost key name would go
    // unnoticed.
    ASSERT_FALSE(esc.empty());
    const struct {
        SummaryKey key;
        KeyAction action;
        std::u16string text;
    } cases[] = {
        {NamedSummaryKey(kEsc), Act(kActionDefault, 5, 0), esc},
        {GSummaryKey(3), Act(kActionDefault, 0, 0), u"G3"},
        {NamedSummaryKey(kEsc), Act(kActionKey, kA, 0),
         esc + u"[KEY_PROMPT_SET][KEY_PROMPT_SINGLE]" + a + u")"},
        {NamedSummaryKey(kEsc), Act(kActionKey, 0x10000 + kA, 0),
         esc + u"[KEY_PROMPT_SET][KEY_PROMPT_SINGLE])"},
        // the low 16 bits name the macro
        {GSummaryKey(9), Act(kActionMacro, 0x50009, 3),
         u"G9[KEY_PROMPT_SET][KEY_PROMPT_MACRO]Nine)"},
        {NamedSummaryKey(kEsc), Act(kActionMacro, 8, 0),
         esc + u"[KEY_PROMPT_SET][KEY_PROMPT_MACRO])"},
        {NamedSummaryKey(kEsc), Act(kActionMedia, 2, 0),
         esc + u"[KEY_PROMPT_SET][KEY_PROMPT_MEDIA]" + KeyName(MediaTable()[2].keyId) + u")"},
        {NamedSummaryKey(kEsc), Act(kActionMedia, 18, 0),
         esc + u"[KEY_PROMPT_SET][KEY_PROMPT_MEDIA])"},
        {NamedSummaryKey(kEsc), Act(kActionFunction, 10, 0),
         esc + u"[KEY_PROMPT_SET][KEY_PROMPT_FUNCTION][FUNC_KEY_DESC11])"},
        {NamedSummaryKey(kEsc), Act(kActionDisabled, 0, 0), esc + u"[KEY_PROMPT_SET]"},
        {NamedSummaryKey(kEsc), Act(kActionLaunch, 4, 0), esc + u"[KEY_PROMPT_SET]"},
        {NamedSummaryKey(kEsc), Act(kActionStopMacro, 0, 0), esc + u"[KEY_PROMPT_SET]"},
        {GSummaryKey(1), Act(kActionText, 4, 0), u"G1[KEY_PROMPT_SET]"},
        {NamedSummaryKey(kEsc), Act(99, 0, 0), esc + u"[KEY_PROMPT_SET]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeySummaryText(c.key, c.action, macros, Marked), c.text)
            << "type " << c.action.type << " parameter " << c.action.parameter;
        // The type alone decides, whatever the parameter: an unknown type such as 99 still counts
        // as assigned.
        EXPECT_EQ(ShowsAssigned(c.action), c.action.type != 0);
    }
}

TEST_F(KeySummaryTextTest, NoMacroStoreNamesNoMacro) {
    EXPECT_EQ(KeySummaryText(GSummaryKey(2), Act(kActionMacro, 1, 0), {}, Marked),
              u"G2[KEY_PROMPT_SET][KEY_PROMPT_MACRO])");
}

// Every unit of the field is used, so no zero ends the name and reading has to stop at
// kMacroNameUnits. The lookup returns empty texts, which leaves just the key name, the macro name
// and the closing bracket.
TEST_F(KeySummaryTextTest, ANameFillingItsWholeFieldEndsWithTheField) {
    MacroBlock macro{};
    macro.macroId = 1;
    std::fill(std::begin(macro.name), std::end(macro.name), u'm');
    const std::vector<MacroBlock> macros = {macro};
    const std::u16string text = KeySummaryText(GSummaryKey(1), Act(kActionMacro, 1, 0), macros,
                                               [](std::string_view) { return u""; });
    EXPECT_EQ(text, u"G1" + std::u16string(kMacroNameUnits, u'm') + u")");
}

TEST_F(KeySummaryTextTest, LongTextsAreCutAtTheTooltipLimitNeverInsideACharacter) {
    const std::vector<MacroBlock> none;
    for (const std::size_t filler : {kSummaryUnits - 2, kSummaryUnits - 3, kSummaryUnits - 4}) {
        // "G1" then `filler` units, then a character beyond the basic plane
        const std::u16string long_text = std::u16string(filler, u'x') + u"\U0001F600";
        const std::u16string text = KeySummaryText(GSummaryKey(1), Act(kActionDisabled, 0, 0), none,
                                                   [&](std::string_view) { return long_text; });
        const std::u16string whole = u"G1" + long_text;
        // With K for kSummaryUnits, the whole text is filler + 4 units. A filler of K - 4 gives
        // exactly K and nothing is cut. K - 3 gives K + 1, and a cut at K would split the
        // surrogate pair, so K - 1 units remain. K - 2 gives K + 2, and the cut at K falls just
        // before the pair.
        const std::size_t expected = whole.size() <= kSummaryUnits     ? whole.size()
                                     : filler + 2 == kSummaryUnits - 1 ? kSummaryUnits - 1
                                                                       : kSummaryUnits;
        EXPECT_EQ(text, whole.substr(0, expected)) << filler;
        EXPECT_LE(text.size(), kSummaryUnits);
    }
}

// Index i below 9 is G key i + 1. Its slot is 256 + i in bank A and 265 + i in bank B, so index 2
// gives 258 and 267. From index 9 on come the key buttons, which carry gNumber 0 and take their
// slot from their key id.
TEST(SummarySlotsTest, GKeysTakeTheBanksSlotsThenTheKeyButtonsInTableOrder) {
    const auto bankA = SummarySlots(GKeyBank::A);
    const auto bankB = SummarySlots(GKeyBank::B);
    EXPECT_EQ(bankA[2].controlId, 1002);
    EXPECT_EQ(bankA[2].slot, 258);
    EXPECT_EQ(bankA[2].key.gNumber, 3);
    EXPECT_EQ(bankB[2].slot, 267);
    EXPECT_EQ(bankB[8].controlId, 1143);
    EXPECT_EQ(bankB[8].slot, 273);
    EXPECT_EQ(bankB[9].controlId, KeyButtonTable()[0].controlId);
    EXPECT_EQ(bankB[9].key.gNumber, 0);
    EXPECT_EQ(bankB[9].slot, SlotFromKeyId(KeyButtonTable()[0].keyId));
}

TEST(ClearProfileEntriesTest, ChangesOnlyTheProfilesLayerAndTheCurrentBank) {
    auto image = std::make_unique<ProfileImage>();
    KeyAction set = Act(kActionKey, 0x1E, 0x1303);
    // Non-zero reserved fields make sure that clearing has to reset the whole entry, not just
    // type, code and parameter.
    set.reserved0 = 1;
    set.reserved1 = 2;
    for (KeyAction& entry : image->entries) {
        entry = set;
    }
    ClearProfileEntries(*image, 1, GKeyBank::B);

    std::vector<std::size_t> cleared;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const KeyAction& e = image->entries[i];
        const bool zero =
            e.type == 0 && e.code == 0 && e.parameter == 0 && e.reserved0 == 0 && e.reserved1 == 0;
        if (zero) {
            cleared.push_back(i);
        } else {
            // An entry must be either all zero or byte for byte what was filled in; a half-cleared
            // one fails here.
            EXPECT_EQ(std::memcmp(&e, &set, sizeof set), 0) << i;
        }
    }
    std::vector<std::size_t> expected;
    for (const SummarySlot& slot : SummarySlots(GKeyBank::B)) {
        expected.push_back(EntryIndex(1, slot.slot));
    }
    // The indexes in cleared are ascending and each occurs once, so the expected list needs the
    // same form, even if two table rows share a slot.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(cleared, expected);
    // The half-open range covers the nine slots 256 to 264 of layer 1.
    EXPECT_EQ(std::count_if(
                  cleared.begin(), cleared.end(),
                  [](std::size_t i) { return i >= EntryIndex(1, 256) && i < EntryIndex(1, 265); }),
              0);  // bank A's G keys keep theirs
    EXPECT_TRUE(std::binary_search(cleared.begin(), cleared.end(), EntryIndex(1, 265)));

    ClearProfileEntries(*image, 3, GKeyBank::A);  // the fourth layer is no profile
    // The first call cleared layer 1, so layer 3 still holds the filled-in action unless this
    // second call touched it.
    EXPECT_EQ(image->entries[EntryIndex(3, 1)].type, kActionKey);
}

// A G key also names its bank, with A as the default of GSummaryKey. An unmatched key parameter
// leaves the placeholder empty, while an unmatched macro switches to a text of its own. The
// function text is itself looked up and then put into the placeholder, hence the nested brackets.
// An unknown type falls back to KEY_PROMPT_SET.
TEST_F(KeySummaryTextTest, AccessibleNamesTellTheKeyAndWhatItDoes) {
    const std::vector<MacroBlock> macros = {NamedMacro(7, u"Seven"), NamedMacro(9, u"Nine")};
    const std::u16string esc = KeyName(kEsc);
    const struct {
        SummaryKey key;
        KeyAction action;
        std::u16string name;
    } cases[] = {
        {NamedSummaryKey(kEsc), Act(kActionDefault, 5), esc + u"[ACC_KEY_DEFAULT]"},
        {GSummaryKey(1), Act(kActionDefault), u"G1[ACC_G_BANK_A][ACC_KEY_DEFAULT]"},
        {NamedSummaryKey(kEsc), Act(kActionKey, kA), esc + u"[ACC_KEY_SENDS " + KeyName(kA) + u"]"},
        {NamedSummaryKey(kEsc), Act(kActionKey, 0x10000 + kA), esc + u"[ACC_KEY_SENDS ]"},
        {GSummaryKey(9, GKeyBank::B), Act(kActionMacro, 0x50009),
         u"G9[ACC_G_BANK_B][ACC_KEY_MACRO Nine]"},
        {NamedSummaryKey(kEsc), Act(kActionMacro, 8), esc + u"[ACC_KEY_MACRO_MISSING]"},
        {NamedSummaryKey(kEsc), Act(kActionMedia, 2),
         esc + u"[ACC_KEY_MEDIA " + KeyName(MediaTable()[2].keyId) + u"]"},
        {NamedSummaryKey(kEsc), Act(kActionFunction, 10),
         esc + u"[ACC_KEY_FUNCTION [FUNC_KEY_DESC11]]"},
        {NamedSummaryKey(kEsc), Act(kActionDisabled), esc + u"[ACC_KEY_DISABLED]"},
        {NamedSummaryKey(kEsc), Act(kActionLaunch, 4), esc + u"[ACC_KEY_LAUNCH]"},
        {NamedSummaryKey(kEsc), Act(kActionStopMacro), esc + u"[ACC_KEY_STOP_MACRO]"},
        {GSummaryKey(2, GKeyBank::B), Act(kActionText, 4), u"G2[ACC_G_BANK_B][ACC_KEY_TEXT]"},
        {NamedSummaryKey(kEsc), Act(99), esc + u"[KEY_PROMPT_SET]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyAccessibleName(c.key, c.action, macros, MarkedFormat), c.name)
            << c.action.type << " " << c.action.parameter;
    }
}

// Index 0 is G1 in both banks, so the bank stored in the key is what tells the two apart.
TEST_F(KeySummaryTextTest, GKeysOfThePictureAreNamedForTheirBank) {
    for (GKeyBank bank : {GKeyBank::A, GKeyBank::B}) {
        const SummarySlot g1 = SummarySlots(bank)[0];
        EXPECT_EQ(g1.key.gNumber, 1);
        EXPECT_EQ(g1.key.bank, bank);
    }
}

}  // namespace
}  // namespace tessarin
