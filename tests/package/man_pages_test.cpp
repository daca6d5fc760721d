/*
 * Compares the manual pages with what the programs themselves report. The two command-line tools
 * are run with --help, and regular expressions pull options, commands and exit statuses out of the
 * output; the names of the third program's switches come from StartSwitchNames. Each name found
 * must then appear in the page's source. The checks go one way: a page may describe more than the
 * program reports.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_switches.h"
#include "support/child_process.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

// The page's source with roff's escaped dashes made plain.
std::string ManPage(const std::string& name) {
    std::ifstream in(SourceFolder() / "assets/man" / (name + ".1"));
    std::stringstream text;
    text << in.rdbuf();
    // Turns \-\-help into --help, so that pages and help texts can be searched with the same
    // patterns.
    return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

std::set<std::string> Options(const std::string& text) {
    std::set<std::string> options;
    // Group 1 takes the character before the option, which must not be a letter or a dash, so the
    // hyphen in "read-only" starts no option. Group 2 is the option itself, with one dash or two.
    const std::regex option(R"((^|[^a-z-])(--?[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        options.insert((*it)[2]);
    }
    return options;
}

// The section of a page from its .SH line to the next.
std::string Section(const std::string& page, const std::string& heading) {
    const std::size_t start = page.find(".SH " + heading + "\n");
    if (start == std::string::npos) {
        return {};
    }
    // The search starts one character on and stops before the next heading. For the last section
    // find gives npos, and substr cuts the oversized length at the end of the page.
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

bool Names(const std::string& page, const std::string& word) {
    // A dash counts as part of a word, so "--out" is not found inside "--output". The word goes
    // into the pattern unescaped and must hold no special characters.
    return std::regex_search(page, std::regex("(^|[^a-z-])" + word + "($|[^a-z-])"));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ManPagesTest, TessarinctlPageNamesEveryCommandAndOption) {
    const std::string page = ManPage("tessarinctl");
    const ProgramRun usage = RunProgram(TESSARINCTL_PATH, {"--help"});
    ASSERT_EQ(usage.exitCode, 0);
    for (const std::string& option : Options(usage.out)) {
        EXPECT_TRUE(Names(page, option)) << option;
    }
    // The commands are the usage's lines "  NAME ..." below "Commands:".
    std::vector<std::string> commands;
    bool inCommands = false;
    for (const std::string& line : Lines(usage.out)) {
        // The heading switches the list on and the first empty line after it switches it off. The
        // heading itself is no command, as it lacks the two leading spaces.
        inCommands = line == "Commands:" || (inCommands && !line.empty());
        std::smatch match;
        if (inCommands && std::regex_search(line, match, std::regex("^  ([a-z]+)( |$)"))) {
            commands.push_back(match[1]);
        }
    }
    // Without a minimum, a changed help layout could leave the list empty and the loop below would
    // pass with nothing checked.
    ASSERT_GE(commands.size(), 10u) << usage.out;
    for (const std::string& command : commands) {
        EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.BI? " + command + "( |\n)")))
            << "no entry for the command " << command;
        const ProgramRun help = RunProgram(TESSARINCTL_PATH, {command, "--help"});
        ASSERT_EQ(help.exitCode, 0) << command;
        // Only the first line of the command's help supplies options. As "." does not match a line
        // break, each must stand on the same line of the page as the command's entry.
        for (const std::string& option : Options(Lines(help.out).front())) {
            EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.BI? " + command + " .*" + option)))
                << command << " " << option;
        }
        // Every exit status a command names is explained.
        const std::string& text = help.out;
        // A text such as "Exit status: 0 done; 1 failed" yields 0 and 1.
        const std::regex code(R"((Exit status:|;) ([0-9]) )");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), code);
             it != std::sregex_iterator(); ++it) {
            EXPECT_THAT(Section(page, "EXIT STATUS"), ::testing::HasSubstr(".B " + (*it)[2].str()))
                << command;
        }
    }
}

TEST(ManPagesTest, KbdsimPageNamesEveryOptionAndControlCommand) {
    const std::string page = ManPage("tessarin-kbdsim");
    const ProgramRun usage = RunProgram(TESSARIN_KBDSIM_PATH, {"--help"});
    ASSERT_EQ(usage.exitCode, 0);
    for (const std::string& option : Options(usage.out)) {
        EXPECT_TRUE(Names(page, option)) << option;
    }
    const std::string ctl = Section(page, "CTL COMMANDS");
    bool inCommands = false;
    int count = 0;
    for (const std::string& line : Lines(usage.out)) {
        if (line == "commands:") {
            inCommands = true;
            continue;
        }
        std::smatch match;
        // Takes a name of one or two words after exactly two spaces, so "  ab cd" gives "ab cd".
        // An empty line does not end this list, which runs to the end of the output.
        if (inCommands && std::regex_search(line, match, std::regex("^  ([a-z-]+( [a-z-]+)?)"))) {
            ++count;
            EXPECT_TRUE(Names(ctl, match[1])) << match[1];
        }
    }
    // Guards against a list that was not recognised, for which the loop would check nothing.
    EXPECT_GE(count, 20) << usage.out;
    EXPECT_NE(Section(page, "EXIT STATUS"), "");
}

TEST(ManPagesTest, TessarinPageNamesEverySwitch) {
    const std::string page = ManPage("tessarin");
    const std::string options = Section(page, "OPTIONS");
    for (const std::string_view name : StartSwitchNames()) {
        // The line break after the name demands the whole switch, so a longer one that begins the
        // same does not count.
        EXPECT_THAT(options, ::testing::HasSubstr(".B " + std::string(name) + "\n")) << name;
    }
    EXPECT_NE(Section(page, "EXIT STATUS"), "");
}

}  // namespace
}  // namespace tessarin::testing
