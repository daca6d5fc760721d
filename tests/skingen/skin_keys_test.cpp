/*
 * Checks the button rectangles in the three skin files: that each expected key is there, parses,
 * lies inside its window and, in the main window, does not cover another button. The expected
 * names come from fixed lists and from KeyButtonKeys, which derives them from the program's own
 * key table. ExpectPlacedInside does the placement checks for the main window and the dialogs
 * alike. Further tests cover the arrow pictures, the form of every rectangle value and the web
 * links.
 */
#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "generated_skin.h"
#include "model/keys/key_button_table.h"
#include "model/keys/key_identity.h"

namespace tessarin::test {
namespace {

// The buttons of the main window other than the keys.
const std::vector<std::string> kMainButtonKeys = {
    "VELMOR_LINK",   "FACEBOOK_LINK",  "TWITTER_LINK",   "FUNC_PROFILES", "FUNC_MACRO",
    "CONTROL_OK",    "CONTROL_CANCEL", "CONTROL2_APPLY", "CONTROL_HELP",  "CONTROL_MINIMIZE",
    "CONTROL_CLOSE", "CONTROL_MENU",   "FUNC_PROFILE1",  "FUNC_PROFILE2", "FUNC_PROFILE3",
    "FUNC_DEFAULT",  "FUNC_REPORT1",   "FUNC_REPORT2",   "FUNC_REPORT3",  "FUNC_REPORT4",
    "KEY_FN",        "LOCK_CAPS",      "LOCK_NUM",       "LOCK_SCROLL",   "LOCK_AB",
    "FLIP_0",        "FLIP_1",         "FLIP_2",         "VELMOR_VER",    "LEFT_ARROW",
    "RIGHT_ARROW",
};

// The placed controls of the lighting panel, with the direction controls' other places.
const std::vector<std::string> kLightingKeys = {
    "CONTROL_UsbStatic",    "CONTROL_DengStatic",    "CONTROL_DengStaPic",
    "CONTROL_XGcombox",     "CONTROL_EnableMedia",   "CONTROL_MediaText",
    "CONTROL_JDTStatic",    "CONTROL_LightStatic",   "CONTROL_LightSlider",
    "CONTROL_SpeedStatic",  "CONTROL_SpeedSlider",   "CONTROL_BLFXStatic",
    "CONTROL_BLFXLStaPic",  "CONTROL_BLFXRStaPic",   "CONTROL_FYYSStatic",
    "CONTROL_FYYSButton",   "CONTROL_FYSJSStaPic",   "CONTROL_FYSJSStatic",
    "CONTROL_FYCFStatic",   "CONTROL_FYdjcfStatic",  "CONTROL_FYggcfStatc",
    "CONTROL_FYdjcfStaPic", "CONTROL_FYggcfStaPic",  "CONTROL_HONGPIC",
    "CONTROL_HUANGPIC",     "CONTROL_LVPIC",         "CONTROL_LANPIC",
    "CONTROL_HXysStatic",   "CONTROL_HXysButton",    "CONTROL_HXsjsStatic",
    "CONTROL_HXsjsStaPic",  "CONTROL_LEDsjsStatic",  "CONTROL_LEDsjsStaPic",
    "CONTROL_JTysStatic",   "CONTROL_JTysButton",    "CONTROL_USERysStatic",
    "CONTROL_USERysButton", "CONTROL_USERjsStatic",  "CONTROL_USERjsButton",
    "CONTROL_USERgjStatic", "CONTROL_USERgjStaPic1", "CONTROL_USERgjStaPic2",
    "CONTROL_TSysStatic",   "CONTROL_TSysButton",    "CONTROL_TSsjsStatic",
    "CONTROL_TSsjsStaPic",  "CONTROL_CDysStatic",    "CONTROL_CDysButton",
    "CONTROL_CDsjsStatic",  "CONTROL_CDsjsStaPic",   "CONTROL_umCombo",
    "CONTROL_BLFXStatic2",  "CONTROL_BLFXLStaPic2",  "CONTROL_BLFXRStaPic2",
    "CONTROL_BLFXStatic3",  "CONTROL_BLFXLStaPic3",  "CONTROL_BLFXRStaPic3",
};

// These live in BUTTONINFO2 and are positions within Arrow.jpg, not within the window. The LEFT or
// RIGHT in a name decides which arrow button its size is compared with.
const std::vector<std::string> kArrowPictureKeys = {"UP_ARROW_LEFT1", "UP_ARROW_RIGHT1",
                                                    "DOWN_ARROW_LEFT1", "DOWN_ARROW_RIGHT1"};

// Looked up in Composite.ini; names such as CONTROL_OK also occur in the other skin files, with a
// place of their own in each.
const std::vector<std::string> kCompositeKeys = {
    "CONTROL_KEY",
    "CONTROL_MACRO",
    "CONTROL_MEDIA",
    "CONTROL_FUNCTION",
    "CONTROL_CLEAR",
    "CONTROL_OSK",
    "FUNC_MACRO_EXIT",
    "CONTROL_OK",
    "CONTROL_CANCEL",
    "CONTROL_MASK",
    "CONTROL_TITLE",
    "KEY_SETTING",
    "TISHI_SINGLE_STATIC",
    "FUNC_KEY_INPUT",
    "FUNC_KEY_RADIO_KB",
    "FUNC_KEY_RADIO_KB_STATIC",
    "FUNC_KEY_RADIO_MOU",
    "FUNC_KEY_RADIO_MOU_STATIC",
    "FUNC_KEY_COMBO_MOU",
    "MEDIA_SETTING_TISHI",
    "FUNC_MEDIA_SELECT",
    "FUNCTION_KEY_SETTING_TISHI",
    "FUNC_FUNCTION_SELECT",
    "MARCO_NAME_SETTING",
    "FUNC_MACRO_LIST",
    "FUNC_MACRO_ADD",
    "FUNC_MACRO_DELETE",
    "FUNC_MACRO_LIST2",
    "FUNC_MACRO_RECORD",
    "FUNC_MACRO_DELETE2",
    "FUNC_MACRO_CLEAR",
    "FUNC_MACRO_UP_TOP",
    "FUNC_MACRO_UP",
    "FUNC_MACRO_DOWN",
    "FUNC_MACRO_DOWN_BOTTOM",
    "FUNC_MACRO_RECORD_DELAY",
    "FUNC_MACRO_RECORD_DELAY2",
    "FUNC_MACRO_CYCLES_PROMPT",
    "FUNC_MACRO_CYCLES",
    "FUNC_MACRO_RANG",
};

const std::vector<std::string> kProfileKeys = {"CONTROL_OK",  "CONTROL_CANCEL", "FUNC_ADD",
                                               "FUNC_LOAD",   "FUNC_DELETE",    "CONTROL2_APPLY",
                                               "PROGRAM_LIST"};

// "KEY_%03X" of the slot of every key button's key id, then the G keys and Fn.
std::vector<std::string> KeyButtonKeys() {
    // The number in a name is the slot in upper-case hexadecimal, padded to three digits: slot 237
    // gives "KEY_0ED". The 16-byte buffer has room for "KEY_", eight hexadecimal digits and the
    // terminating zero.
    std::vector<std::string> keys;
    for (const KeyButton& button : KeyButtonTable()) {
        std::array<char, 16> name{};
        std::snprintf(name.data(), name.size(), "KEY_%03X", unsigned{SlotFromKeyId(button.keyId)});
        keys.emplace_back(name.data());
    }
    for (int n = 1; n <= 9; ++n) {
        keys.push_back("FUNC_G" + std::to_string(n));
    }
    // KEY_FN is also in kMainButtonKeys, so whoever joins the two lists has to remove the
    // duplicate.
    keys.emplace_back("KEY_FN");
    return keys;
}

// An ASSERT here leaves only this function. The first missing or malformed key therefore ends the
// check of this list, while the calling test goes on to its next call.
void ExpectPlacedInside(const std::string& iniName, const std::vector<std::string>& keys) {
    // The window starts at 0,0, so button positions can be compared with it directly. An empty
    // window would contain no button, hence the check before the loop.
    const QRect window = WindowRect(iniName);
    ASSERT_FALSE(window.isEmpty()) << iniName << ": no background picture";
    for (const std::string& key : keys) {
        // The value is fetched and parsed in two steps, so that a missing key and a malformed
        // value give different messages.
        const auto value = SkinValue(iniName, "BUTTONINFO", key);
        ASSERT_TRUE(value) << iniName << " lacks " << key;
        const auto rect = ParseFourIntegers(*value);
        ASSERT_TRUE(rect) << iniName << " " << key << "=" << *value;
        // Touching the window's edge is allowed: in a window 100 wide, a button at x 90 may be 10
        // wide but not 11.
        EXPECT_FALSE(rect->isEmpty()) << key;
        EXPECT_TRUE(window.contains(*rect)) << iniName << " " << key << " lies outside";
        // A button placed at 1,1 would be disabled by the program.
        EXPECT_FALSE(rect->x() == 1 && rect->y() == 1) << key;
    }
}

TEST(SkinKeysTest, MainSkinPlacesEveryKeyButtonInsideTheWindow) {
    const std::vector<std::string> keys = KeyButtonKeys();
    // Nine G keys and Fn make 10 of these, so the key table has to supply the other 108. A button
    // added to the table changes this number and needs a place in Main.ini.
    EXPECT_EQ(keys.size(), 118u);
    ExpectPlacedInside("Main.ini", keys);
}

// These names are written out instead of being computed with SlotFromKeyId, so a change in that
// mapping cannot go unnoticed by changing the expected names too.
TEST(SkinKeysTest, KeyButtonNamesFollowTheirSlots) {
    EXPECT_TRUE(SkinRect("Main.ini", "BUTTONINFO", "KEY_001"));  // Esc
    EXPECT_TRUE(SkinRect("Main.ini", "BUTTONINFO", "KEY_0ED"));  // multimedia button 1211
    EXPECT_TRUE(SkinRect("Main.ini", "BUTTONINFO", "KEY_0C5"));  // Num Lock, key id 0x145
}

TEST(SkinKeysTest, MainSkinPlacesEveryButtonAndLightingControl) {
    ExpectPlacedInside("Main.ini", kMainButtonKeys);
    ExpectPlacedInside("Main.ini", kLightingKeys);
}

TEST(SkinKeysTest, NoTwoKeyButtonsOverlap) {
    const std::vector<std::string> keys = KeyButtonKeys();
    std::vector<QRect> rects;
    for (const std::string& key : keys) {
        const auto rect = SkinRect("Main.ini", "BUTTONINFO", key);
        ASSERT_TRUE(rect) << key;
        // Keeps rects and keys at the same index, which the failure message below relies on.
        rects.push_back(*rect);
    }
    // Starting b after a compares each pair once and no button with itself. Neighbours may touch:
    // buttons 10 wide at x 0 and x 10 cover columns 0 to 9 and 10 to 19 and do not intersect.
    for (std::size_t a = 0; a < rects.size(); ++a) {
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            EXPECT_FALSE(rects[a].intersects(rects[b])) << keys[a] << " overlaps " << keys[b];
        }
    }
}

TEST(SkinKeysTest, NoClickableButtonOfTheMainWindowCoversAnother) {
    // Only the keys and the other main buttons are compared; the lighting controls are not part of
    // this check.
    std::vector<std::string> keys = KeyButtonKeys();
    keys.insert(keys.end(), kMainButtonKeys.begin(), kMainButtonKeys.end());
    // std::unique removes only adjacent duplicates, so the sort has to come first. Without this
    // step KEY_FN would be in the list twice and be reported as overlapping itself.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (std::size_t a = 0; a < keys.size(); ++a) {
        for (std::size_t b = a + 1; b < keys.size(); ++b) {
            const auto first = SkinRect("Main.ini", "BUTTONINFO", keys[a]);
            const auto second = SkinRect("Main.ini", "BUTTONINFO", keys[b]);
            ASSERT_TRUE(first && second);
            EXPECT_FALSE(first->intersects(*second)) << keys[a] << " overlaps " << keys[b];
        }
    }
}

TEST(SkinKeysTest, ArrowPicturesLieInsideTheArrowPicture) {
    const QRect arrowPicture(QPoint(0, 0), LoadSkinPicture("Arrow.jpg").size());
    ASSERT_FALSE(arrowPicture.isEmpty());
    for (const std::string& key : kArrowPictureKeys) {
        // Because of the shift below, 1,1 is the lowest position that passes: it is shown from
        // 0,0, while 0,0 would start at -1,-1, outside the picture.
        const auto rect = SkinRect("Main.ini", "BUTTONINFO2", key);
        ASSERT_TRUE(rect) << key;
        // The picture is shown from one pixel above and left of the position given.
        EXPECT_TRUE(arrowPicture.contains(rect->translated(-1, -1))) << key;
        // Both the UP and the DOWN picture of a side must have exactly the size of that side's
        // arrow button.
        const auto arrow =
            SkinRect("Main.ini", "BUTTONINFO",
                     key.find("LEFT") != std::string::npos ? "LEFT_ARROW" : "RIGHT_ARROW");
        ASSERT_TRUE(arrow);
        EXPECT_EQ(rect->size(), arrow->size()) << key;
    }
}

TEST(SkinKeysTest, DialogSkinsPlaceEveryControlInsideTheirWindows) {
    ExpectPlacedInside("Composite.ini", kCompositeKeys);
    ExpectPlacedInside("Profile.ini", kProfileKeys);
}

// The keys are taken from the files themselves, so entries that none of the lists above name are
// checked too. A section that a file does not have yields no keys and passes.
TEST(SkinKeysTest, EveryValueOfEverySkinFileIsFourIntegers) {
    for (const std::string ini : {"Main.ini", "Composite.ini", "Profile.ini"}) {
        for (const std::string section : {"BUTTONINFO", "BUTTONINFO2"}) {
            for (const std::string& key : SectionKeys(ini, section)) {
                const auto value = SkinValue(ini, section, key);
                ASSERT_TRUE(value) << ini << " " << key;
                EXPECT_TRUE(ParseFourIntegers(*value)) << ini << " " << key << "=" << *value;
            }
        }
    }
}

TEST(SkinKeysTest, LinksAreWebAddresses) {
    for (const std::string key : {"Link", "Facebook_Link", "Twitter_Link"}) {
        // rfind with position 0 can match only at the start, so this tests the prefix without
        // searching the rest of the value.
        const auto value = SkinValue("Main.ini", "SCREEN", key);
        ASSERT_TRUE(value) << key;
        EXPECT_EQ(value->rfind("https://", 0), 0u) << *value;
        // At most 259 characters pass.
        EXPECT_LT(value->size(), 260u);
    }
}

}  // namespace
}  // namespace tessarin::test
