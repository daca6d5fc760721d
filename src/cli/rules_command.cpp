/*
 * Lists or changes which keyboard profile follows which program. RunRules has ReadChange sort the
 * arguments into a Change, turns down flags that do not fit, and then reads the store. Without an
 * action the rules go to PrintRules; otherwise ApplyChange edits them in memory, and they are
 * written back only if it accepts the change. Profiles count from 0 in the rules and from 1 in
 * what the user types or sees, so the code adds or subtracts 1 wherever a number crosses over.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_texts.h"
#include "cli/json_writer.h"
#include "common/text.h"
#include "following/rules_store.h"

namespace tessarin::cli {
namespace {

constexpr ToolText kTextRulesUnreadable{
    "CLI_RULES_UNREADABLE", u"The settings store cannot be read; nothing has been changed."};
constexpr ToolText kTextRulesNotWritten{
    "CLI_RULES_NOT_WRITTEN", u"The settings store could not be written; nothing has been changed."};

// Prints the message and hands back the usage code, so a caller can refuse and leave in one
// statement: return Wrong(...).
int Wrong(const std::string& message) {
    PrintError("rules: " + message + " (see 'tessarinctl rules --help')");
    return kExitUsage;
}

// "1", "2" or "3" as the keyboard's profile 0-2.
std::optional<int> ProfileNumber(std::string_view text) {
    // The length test comes first, so text[0] is never read from an empty string and "10" is not
    // taken for 1. "2" gives 1; "0", "4" and "" give nullopt.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '3') {
        return text[0] - '1';
    }
    return std::nullopt;
}

// Turns a stored profile back into the typed form: 0 becomes "1", and a negative number, which
// stands for no profile, becomes "none".
std::string ProfileText(int profile) {
    return profile >= 0 ? std::to_string(profile + 1) : "none";
}

// Both forms are built whole and printed with one PrintOut call, whose result RunRules turns into
// the exit status.
bool PrintRules(const ProgramRules& rules, bool json) {
    if (json) {
        JsonWriter writer;
        writer.BeginObject();
        writer.Key("following");
        writer.Bool(rules.following);
        writer.Key("default");
        // Tested before the cast, because a negative number made unsigned would come out as a huge
        // profile instead of null.
        if (rules.defaultProfile >= 0) {
            writer.Unsigned(static_cast<std::uint64_t>(rules.defaultProfile + 1));
        } else {
            writer.Null();
        }
        writer.Key("rules");
        writer.BeginArray();
        for (const ProgramRule& rule : rules.rules) {
            writer.BeginObject(true);
            writer.Key("program");
            writer.String(Utf16FromUtf8(rule.program));
            writer.Key("match");
            writer.AsciiString(MatchKindName(rule.kind));
            writer.Key("profile");
            writer.Unsigned(static_cast<std::uint64_t>(rule.profile + 1));
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
        return PrintOut(writer.Finish());
    }
    std::string text = std::string("following: ") + (rules.following ? "on" : "off") + "\n" +
                       "default: " + ProfileText(rules.defaultProfile) + "\n";
    for (const ProgramRule& rule : rules.rules) {
        // One line a rule, in the order PROFILE KIND PROGRAM. The program comes last, so a path
        // with spaces can still be read as the rest of the line.
        text += ProfileText(rule.profile) + " " + std::string(MatchKindName(rule.kind)) + " " +
                rule.program + "\n";
    }
    return PrintOut(text);
}

// A program name fit for a rule; else why not.
std::optional<std::string> ProgramProblem(const std::string& program, MatchKind kind) {
    if (program.empty()) {
        return "PROGRAM is empty";
    }
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 names, would be
    // negative there and count as control characters. A line break is refused too, which keeps the
    // text listing at one line a rule.
    if (std::any_of(program.begin(), program.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return "PROGRAM holds a control character";
    }
    // Only executables need a path; window classes and app ids are taken as typed. "editor"
    // without a flag is refused, and the message suggests /usr/bin/editor or one of the two flags.
    if (kind == MatchKind::ExePath && !program.starts_with('/')) {
        return "'" + program + "' is not an executable's full path; give the path (e.g. /usr/bin/" +
               program + "), or --class for a window class or --app-id for a Wayland app id";
    }
    return std::nullopt;
}

// The command line once sorted, but not yet checked against the action. Empty words mean the
// listing; otherwise words[0] is the action.
struct Change {
    std::vector<std::string> words;  // the action and its operands
    // Left empty when neither flag was given, so that RunRules and ApplyChange can refuse a flag
    // where it has no meaning.
    std::optional<MatchKind> kind;   // --class, --app-id
    bool json = false;
};

// Sorts options from words wherever they stand, so 'add --class Name 2' and 'add Name 2 --class'
// give the same Change. After the first "--" everything is a word, even a second "--". A lone "-"
// is a word as well.
int ReadChange(const std::vector<std::string>& arguments, Change& change) {
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            change.json = true;
        } else if (!optionsEnded && (argument == "--class" || argument == "--app-id")) {
            const MatchKind kind =
                argument == "--class" ? MatchKind::WindowClass : MatchKind::AppId;
            // Repeating the same flag is harmless; only two different kinds contradict each other.
            if (change.kind && *change.kind != kind) {
                return Wrong("--class and --app-id exclude each other");
            }
            change.kind = kind;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            return Wrong("unknown option '" + argument + "'");
        } else {
            change.words.push_back(argument);
        }
    }
    return kExitOk;
}

// Needs at least the action in change.words, since the size minus 1 would wrap around for an empty
// list. For 'default 1 2' with one operand expected, 2 is more than 1, and words[2], "2", is named
// as the unexpected one.
int CheckCount(const Change& change, std::size_t operands, std::string_view names) {
    if (change.words.size() - 1 < operands) {
        return Wrong(change.words[0] + ": missing " + std::string(names));
    }
    if (change.words.size() - 1 > operands) {
        return Wrong(change.words[0] + ": unexpected argument '" + change.words[operands + 1] +
                     "'");
    }
    return kExitOk;
}

// Applies the change to the rules; kExitOk, or the usage code with the message printed.
int ApplyChange(const Change& change, ProgramRules& rules) {
    const std::string& action = change.words[0];
    // Checked ahead of the actions, so none of the branches below except 'add' has to think about
    // the kind.
    if (change.kind && action != "add") {
        return Wrong("--class and --app-id go with 'add' only");
    }
    if (action == "on" || action == "off") {
        if (const int code = CheckCount(change, 0, ""); code != kExitOk) {
            return code;
        }
        rules.following = action == "on";
        return kExitOk;
    }
    if (action == "default") {
        if (const int code = CheckCount(change, 1, "PROFILE (1, 2, 3 or none)"); code != kExitOk) {
            return code;
        }
        const std::string& value = change.words[1];
        const std::optional<int> profile = ProfileNumber(value);
        // "none" also yields no number, so only a missing number together with another word is an
        // error.
        if (!profile && value != "none") {
            return Wrong("default: PROFILE must be 1, 2, 3 or none, not '" + value + "'");
        }
        // An empty profile can only mean "none" by now, and it is stored as kLeaveProfile.
        rules.defaultProfile = profile.value_or(kLeaveProfile);
        return kExitOk;
    }
    if (action == "add") {
        if (const int code = CheckCount(change, 2, "PROGRAM and PROFILE"); code != kExitOk) {
            return code;
        }
        ProgramRule rule;
        // Without a flag the program is an executable's path, which makes ProgramProblem ask for
        // the leading slash.
        rule.kind = change.kind.value_or(MatchKind::ExePath);
        rule.program = change.words[1];
        // The rule is filled and checked on its own first; SetRule is reached only when both
        // program and profile are good.
        if (const auto problem = ProgramProblem(rule.program, rule.kind)) {
            return Wrong("add: " + *problem);
        }
        const std::optional<int> profile = ProfileNumber(change.words[2]);
        if (!profile) {
            return Wrong("add: PROFILE must be 1, 2 or 3, not '" + change.words[2] + "'");
        }
        rule.profile = *profile;
        SetRule(rules, rule);
        return kExitOk;
    }
    if (action == "remove") {
        if (const int code = CheckCount(change, 1, "PROGRAM"); code != kExitOk) {
            return code;
        }
        // Removing a name that no rule has is reported as a usage error, so RunRules does not
        // write the store for it.
        if (!RemoveRule(rules, change.words[1])) {
            return Wrong("remove: no rule names '" + change.words[1] + "'");
        }
        return kExitOk;
    }
    return Wrong("unknown action '" + action + "'; use add, remove, default, on or off");
}

int RunRules(const CommandInvocation& invocation) {
    Change change;
    // Starts from the --json given before the command, so 'tessarinctl --json rules' and
    // 'tessarinctl rules --json' do the same.
    change.json = invocation.options.json;
    if (const int code = ReadChange(invocation.arguments, change); code != kExitOk) {
        return code;
    }
    if (!change.words.empty() && change.json) {
        return Wrong("--json goes with the listing only");
    }
    // ApplyChange refuses a stray kind only when there is an action, so the listing needs its own
    // check.
    if (change.words.empty() && change.kind) {
        return Wrong("--class and --app-id go with 'add' only");
    }
    RulesRead read = ReadProgramRules();
    // Stops before any change, so rules that could not be read are never written over.
    if (!read.readable) {
        return FailWithError(Text(kTextRulesUnreadable));
    }
    if (change.words.empty()) {
        return PrintRules(read.rules, change.json) ? kExitOk : kExitFailure;
    }
    // Works on read.rules in memory; returning here leaves the store as it was.
    if (const int code = ApplyChange(change, read.rules); code != kExitOk) {
        return code;
    }
    if (!WriteProgramRules(read.rules)) {
        return FailWithError(Text(kTextRulesNotWritten));
    }
    return kExitOk;
}

}  // namespace

// A const object at namespace scope is local to its file unless declared extern. The ownOptions
// field makes RunCommand pass the arguments on unsorted, as ReadChange expects them.
extern const Command kRulesCommand = {
    .name = "rules",
    .argumentNames = "[ACTION]",
    .options = "--json --class --app-id",
    .summary = "Show or change which keyboard profile follows which program.",
    .description =
        "The desktop program tessarin can switch the keyboard's profile when another\n"
        "program comes to the front. Following is off until it is turned on; adding a rule\n"
        "does not turn it on. A running tessarin takes every change at once.\n\n"
        "  rules                     lists the rules: 'following: on|off', 'default:\n"
        "                            PROFILE|none', then one line a rule: PROFILE KIND\n"
        "                            PROGRAM, KIND being exe, class or app-id\n"
        "  rules add PROGRAM PROFILE the program's windows switch the keyboard to PROFILE\n"
        "                            (1, 2 or 3). PROGRAM is the executable's full path\n"
        "                            (as /proc/PID/exe shows it); with --class the class\n"
        "                            part of its windows' WM_CLASS (any case); with\n"
        "                            --app-id its Wayland app id. A rule for the same\n"
        "                            program takes the new profile.\n"
        "  rules remove PROGRAM      removes the rules naming PROGRAM\n"
        "  rules default PROFILE     the profile (1, 2 or 3) for every program without a\n"
        "                            rule, or none to leave the keyboard as it is\n"
        "  rules on, rules off       turns following on or off\n\n"
        "The program's own windows never switch the keyboard, nor does anything while one\n"
        "of its dialogs, or its main window with unapplied changes, is open.\n\n"
        "With --json the listing is one JSON object for scripts:\n"
        "  following  true or false\n"
        "  default    1 to 3, or null\n"
        "  rules      list of {\"program\", \"match\" (exe, class, app-id), \"profile\"}\n\n"
        "Exit status: 0 success; 1 the settings store cannot be read or written; 2 a wrong\n"
        "argument (nothing is written).\n",
    .run = RunRules,
    .ownOptions = true,
};

}  // namespace tessarin::cli
