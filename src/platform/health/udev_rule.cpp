/*
 * Finds the udev rule that grants keyboard access by reading the rule files as text, without
 * asking udev. FindKeyboardUdevRule gathers files folder by folder, lets the first file of each
 * name win, sorts what remains by name and returns the first file in which GivesKeyboardAccess
 * finds a matching line.
 */
#include "platform/health/udev_rule.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

namespace tessarin {
namespace {

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool GivesKeyboardAccess(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string lowered = Lowered(line);
        const std::size_t start = lowered.find_first_not_of(" \t");
        if (start == std::string::npos || lowered[start] == '#') {
            continue;
        }
        // All three texts must occur on the same line, in any order; ids and tag from separate
        // lines do not add up to a match.
        if (lowered.find("0c45") != std::string::npos &&
            lowered.find("7650") != std::string::npos &&
            lowered.find("uaccess") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::filesystem::path> UdevRuleFolders(const std::filesystem::path& root) {
    return {root / "etc/udev/rules.d", root / "run/udev/rules.d",
            root / "usr/local/lib/udev/rules.d", root / "usr/lib/udev/rules.d",
            root / "lib/udev/rules.d"};
}

std::optional<std::filesystem::path> FindKeyboardUdevRule(const std::filesystem::path& root) {
    std::set<std::string> seen;
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : UdevRuleFolders(root)) {
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an empty range instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // The name counts as seen before the content is read, so an earlier file without the
            // rule still hides a later one that has it.
            if (entry.path().extension() == ".rules" && seen.insert(name).second) {
                files.push_back(entry.path());
            }
        }
    }
    // Names decide the order across folders: 60-a.rules from the last folder comes before
    // 70-b.rules from the first.
    std::ranges::sort(files, {}, [](const auto& path) { return path.filename(); });
    for (const std::filesystem::path& file : files) {
        if (GivesKeyboardAccess(file)) {
            return file;
        }
    }
    return std::nullopt;
}

}  // namespace tessarin
