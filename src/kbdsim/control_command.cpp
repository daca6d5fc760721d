/*
 * Turns the text of a control command into a verb and an optional number, driven by one table of
 * phrases. ParseControlCommand splits the text into words, finds the phrase they begin with,
 * checks how many words are left and has ParseArgument read the number by the phrase's kind. The
 * same table supplies the usage errors and the command summary, so a new command without a new
 * kind of argument needs only a new row there.
 */
#include "kbdsim/control_command.h"

#include <array>
#include <charconv>
#include <vector>

namespace tessarin::kbdsim {
namespace {

// The values serve as indexes into kArgumentNames, so both must keep the same order.
enum class Argument { None, Count, Code, KeyTable, Command };

struct Phrase {
    std::string_view words;
    ControlVerb verb;
    Argument argument;
};

constexpr std::uint32_t kMaxCount = 1000000;

// The first phrase that fits decides, even when its argument count is then wrong. No phrase here
// begins with all the words of another; one that did would have to stand before the shorter one to
// be reached.
constexpr std::array<Phrase, 23> kPhrases{{
    {"plug", ControlVerb::Plug, Argument::None},
    {"unplug", ControlVerb::Unplug, Argument::None},
    {"press profile", ControlVerb::PressProfile, Argument::None},
    {"press lighting", ControlVerb::PressLighting, Argument::None},
    {"press bank", ControlVerb::PressBank, Argument::None},
    {"indicator on", ControlVerb::IndicatorOn, Argument::None},
    {"indicator off", ControlVerb::IndicatorOff, Argument::None},
    {"code", ControlVerb::Code, Argument::Code},
    {"fault drop", ControlVerb::FaultDrop, Argument::Count},
    {"fault echo", ControlVerb::FaultEcho, Argument::Count},
    {"fault status-fe", ControlVerb::FaultStatusFE, Argument::Count},
    {"fault status-ff", ControlVerb::FaultStatusFF, Argument::Count},
    {"fault long", ControlVerb::FaultLong, Argument::Count},
    {"fault unplug-after", ControlVerb::FaultUnplugAfter, Argument::Count},
    {"fault refuse-command", ControlVerb::FaultRefuseCommand, Argument::Command},
    {"fault clear", ControlVerb::FaultClear, Argument::None},
    {"dump status", ControlVerb::DumpStatus, Argument::None},
    {"dump settings", ControlVerb::DumpSettings, Argument::None},
    {"dump colours", ControlVerb::DumpColours, Argument::None},
    {"dump macros", ControlVerb::DumpMacros, Argument::None},
    {"dump defaults", ControlVerb::DumpDefaults, Argument::None},
    {"dump keytable", ControlVerb::DumpKeyTable, Argument::KeyTable},
    {"stats", ControlVerb::Stats, Argument::None},
}};

constexpr std::array<std::string_view, 5> kArgumentNames{"", " N", " 0xNNNN", " 0|1|2", " N"};

// The words are views into the text, which must outlive them. Runs of blanks count as one
// separator, and blank text gives no words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view kBlanks = " \t\r\n";
    std::size_t at = text.find_first_not_of(kBlanks);
    while (at != std::string_view::npos) {
        std::size_t end = text.find_first_of(kBlanks, at);
        words.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        // After the last word end is npos, and a search from there gives npos, which ends the
        // loop.
        at = text.find_first_not_of(kBlanks, end);
    }
    return words;
}

// The whole word must be digits of the base: "5x" stops early and is refused, as are signs and
// overflow.
std::optional<std::uint32_t> ParseNumber(std::string_view word, int base, std::uint32_t max) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> ParseArgument(Argument kind, std::string_view word) {
    switch (kind) {
        case Argument::None:
            return std::nullopt;
        case Argument::Count:
            return ParseNumber(word, 10, kMaxCount);
        case Argument::KeyTable:
            return ParseNumber(word, 10, 2);
        case Argument::Command:
            return ParseNumber(word, 10, 0xFF);
        case Argument::Code:
            // Allows the prefix and one to four digits, so "0x1F" gives 31. The prefix is cut off
            // because from_chars does not accept it in base 16.
            if (word.size() < 3 || word.size() > 6 ||
                (word.substr(0, 2) != "0x" && word.substr(0, 2) != "0X")) {
                return std::nullopt;
            }
            return ParseNumber(word.substr(2), 16, 0xFFFF);
    }
    return std::nullopt;
}

// Compares whole words with regard to case, so neither "plugs" nor "Plug" matches "plug". The
// count in used is set only on a match.
bool StartsWithPhrase(const std::vector<std::string_view>& words, std::string_view phrase,
                      std::size_t& used) {
    std::vector<std::string_view> wanted = SplitWords(phrase);
    if (words.size() < wanted.size()) {
        return false;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (words[i] != wanted[i]) {
            return false;
        }
    }
    used = wanted.size();
    return true;
}

}  // namespace

ParsedControl ParseControlCommand(std::string_view text) {
    std::vector<std::string_view> words = SplitWords(text);
    if (words.empty()) {
        return {std::nullopt, "no command given"};
    }
    for (const Phrase& phrase : kPhrases) {
        std::size_t used = 0;
        if (!StartsWithPhrase(words, phrase.words, used)) {
            continue;
        }
        std::size_t wantedArguments = phrase.argument == Argument::None ? 0 : 1;
        // For "dump keytable" no word is left where one is wanted, so the error reads "usage: dump
        // keytable 0|1|2". Extra words are refused the same way.
        if (words.size() - used != wantedArguments) {
            return {std::nullopt,
                    "usage: " + std::string(phrase.words) +
                        std::string(kArgumentNames[static_cast<std::size_t>(phrase.argument)])};
        }
        ControlCommand command{.verb = phrase.verb};
        if (wantedArguments == 1) {
            std::optional<std::uint32_t> value = ParseArgument(phrase.argument, words[used]);
            if (!value) {
                return {std::nullopt, "bad value \"" + std::string(words[used]) + "\" for " +
                                          std::string(phrase.words)};
            }
            command.value = *value;
        }
        return {command, {}};
    }
    // Quotes at most 60 bytes of the text, which keeps the error short for long input.
    constexpr std::size_t kShown = 60;
    return {std::nullopt, "unknown command \"" + std::string(text.substr(0, kShown)) + "\""};
}

std::string ControlCommandSummary() {
    std::string summary;
    for (const Phrase& phrase : kPhrases) {
        summary += "  ";
        summary += phrase.words;
        summary += kArgumentNames[static_cast<std::size_t>(phrase.argument)];
        summary += '\n';
    }
    return summary;
}

}  // namespace tessarin::kbdsim
