/*
 * Reads the built help page as one string and searches it for topics that must appear and for
 * markup that must not. The searches are plain, case-sensitive substring matches.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "generated_skin.h"

namespace tessarin::test {
namespace {

std::string HelpText() {
    // A file that cannot be opened gives an empty string.
    std::ifstream file(ProgramFolder() / "Help" / "index.html");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(HelpPageTest, ExplainsTheWindowTrayAndCommandLine) {
    const std::string help = HelpText();
    ASSERT_FALSE(help.empty());
    for (const std::string topic :
         {"Profile 1",  "Defaults", "Macros",    "Report rate",
          "Apply",      "OK",       "Cancel",    "Menu",
          "Help",       "Minimize", "Close",     "Lighting",
          "Brightness", "Speed",    "Direction", "Disable media keys",
          "G1",         "Fn",       "A&nbsp;B",  "Num",
          "Caps",       "Scroll",   "tray",      "Double-click",
          "Exit",       "/Start",   "/Kill",     "Starting Tessarin again"}) {
        EXPECT_NE(help.find(topic), std::string::npos) << topic;
    }
}

TEST(HelpPageTest, IsPlainHtmlWithoutScriptsOrRemoteAssets) {
    const std::string help = HelpText();
    // "http" also matches every "https" address, even one in plain text.
    for (const std::string banned : {"<script", "<link", "src=", "@import", "url(", "http"}) {
        EXPECT_EQ(help.find(banned), std::string::npos) << banned;
    }
    // Empty text would pass all the bans above, but it fails here.
    EXPECT_NE(help.find("<meta charset=\"utf-8\">"), std::string::npos);
}

}  // namespace
}  // namespace tessarin::test
