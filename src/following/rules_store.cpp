/*
 * Loads and saves the program rules as one section of the user store. Reading goes through the
 * entries in the section's order, turns rule texts into rules with ParseRule and merges them with
 * SetRule; writing builds the full section with FormatRule and replaces the old one. Profiles are
 * 0-2 in memory and 1-3 in the store, where 0 as the default stands for none.
 */
#include "following/rules_store.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "common/text.h"
#include "shell/settings/user_store.h"

namespace tessarin {
namespace {

constexpr std::u16string_view kFollowingName = u"Following";
constexpr std::u16string_view kDefaultName = u"Default";
constexpr std::u16string_view kRulePrefix = u"Rule";

std::optional<std::uint32_t> Dword(const StoreEntry& entry) {
    if (const auto* number = std::get_if<std::uint32_t>(&entry.value)) {
        return *number;
    }
    return std::nullopt;
}

// "KIND PROFILE PROGRAM", the profile 1-3; nothing when the text is no rule.
std::optional<ProgramRule> ParseRule(std::string_view text) {
    const std::size_t space = text.find(' ');
    // Needs at least one character of program after the second space. For "exe 2 /usr/bin/foo"
    // space is 3, the digit is at 4, the second space at 5 and the program starts at 6.
    if (space == std::string_view::npos || text.size() < space + 4 || text[space + 2] != ' ') {
        return std::nullopt;
    }
    ProgramRule rule;
    const char digit = text[space + 1];
    if (!MatchKindFromName(text.substr(0, space), rule.kind) || digit < '1' || digit > '3') {
        return std::nullopt;
    }
    rule.profile = digit - '1';
    // Taken to the end of the text, so a path may contain spaces.
    rule.program = std::string(text.substr(space + 3));
    return rule;
}

std::string FormatRule(const ProgramRule& rule) {
    return std::string(MatchKindName(rule.kind)) + " " + std::to_string(rule.profile + 1) + " " +
           rule.program;
}

}  // namespace

RulesRead ReadProgramRules() {
    RulesRead read;
    const std::optional<std::vector<StoreEntry>> section = ReadStoreSection(kProgramRulesKey);
    if (!section) {
        // Lets the caller tell this from a store without rules; the rules returned are the
        // defaults.
        read.readable = false;
        return read;
    }
    for (const StoreEntry& entry : *section) {
        if (SameStoreName(entry.name, kFollowingName)) {
            read.rules.following = Dword(entry) == 1u;
        } else if (SameStoreName(entry.name, kDefaultName)) {
            const std::optional<std::uint32_t> number = Dword(entry);
            read.rules.defaultProfile = number && *number >= 1 && *number <= 3
                                            ? static_cast<int>(*number) - 1
                                            : kLeaveProfile;
        } else if (entry.name.size() > kRulePrefix.size() &&
                   SameStoreName(entry.name.substr(0, kRulePrefix.size()), kRulePrefix)) {
            const auto* text = std::get_if<std::u16string>(&entry.value);
            if (text == nullptr) {
                continue;
            }
            if (std::optional<ProgramRule> rule = ParseRule(Utf8FromUtf16(*text));
                rule && !rule->program.empty()) {
                // A program listed twice keeps the place of its first rule and takes the profile
                // of its last.
                SetRule(read.rules, *rule);
            }
        }
    }
    return read;
}

bool WriteProgramRules(const ProgramRules& rules) {
    std::vector<StoreEntry> entries;
    entries.push_back(
        {{}, std::u16string(kFollowingName), StoreValue(std::uint32_t{rules.following})});
    const int defaultProfile = rules.defaultProfile;
    entries.push_back({{},
                       std::u16string(kDefaultName),
                       StoreValue(static_cast<std::uint32_t>(
                           defaultProfile >= 0 && defaultProfile <= 2 ? defaultProfile + 1 : 0))});
    int number = 0;
    for (const ProgramRule& rule : rules.rules) {
        char name[16];
        // Numbers are given anew from 001 at each write, in rule order; past 999 the name grows,
        // and the largest int still fits the 16 bytes.
        std::snprintf(name, sizeof name, "Rule%03d", ++number);
        entries.push_back({{}, Utf16FromUtf8(name), StoreValue(Utf16FromUtf8(FormatRule(rule)))});
    }
    return ReplaceStoreSection(kProgramRulesKey, entries);
}

}  // namespace tessarin
