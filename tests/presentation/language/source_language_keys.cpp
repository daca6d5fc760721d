/*
 * Finds the language keys that source text asks for by pattern matching, without parsing C++, so a
 * lookup inside a comment counts too. ReadSourceFiles loads a folder into a map, and
 * ScanLanguageKeys runs one expression over each text and resolves named constants through
 * ConstantValue.
 */
#include "source_language_keys.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

namespace tessarin::testing {
namespace {

const char* SectionOf(const std::string& function) {
    if (function == "GetLightText") {
        return "LIGHT";
    }
    if (function == "GetModeText") {
        return "MODE";
    }
    return "TEXT";
}

// Accepts forms such as kKey = "C_KEY", kKey[] = "C_KEY" and kKey{"C_KEY"}; the first match wins.
// The name enters the pattern unescaped, which works because the scan passes word characters only.
std::optional<std::string> ConstantValue(const std::string& name, const std::string& text) {
    const std::regex definition("\\b" + name +
                                "\\s*(?:\\[\\s*\\])?\\s*(?:=|\\{)\\s*\"([^\"\\\\]*)\"");
    std::smatch match;
    if (std::regex_search(text, match, definition)) {
        return match[1].str();
    }
    return std::nullopt;
}

}  // namespace

SourceScan ScanLanguageKeys(const std::map<std::string, std::string>& files) {
    // group 1: lookup function; group 2: ".key"; group 3: literal; group 4: constant name.
    // A literal followed by more than the end of the argument ("FUNC_KEY_DESC" + n) is a
    // prefix of keys made at run time; those are listed in KnownTextKeys() instead.
    static const std::regex use(
        "(?:\\b(LangText|GetLangText|GetLightText|GetModeText|TextOr)\\s*\\(|\\.(key)\\s*=)\\s*"
        "(?:\"([^\"\\\\]*)\"|(k[A-Z]\\w*))\\s*[,)}]");
    SourceScan scan;
    for (const auto& [file, text] : files) {
        // A cheap filter before the slow expression: each lookup name contains "Text" and the
        // other form contains ".key", so no match is lost.
        if (text.find("Text") == std::string::npos && text.find(".key") == std::string::npos) {
            continue;
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), use);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& match = *it;
            // Without group 1 the match is a message key, which is looked up in the TEXT section
            // like LangText.
            const std::string function = match[1].matched ? match[1].str() : "LangText";
            std::optional<std::string> key;
            if (match[3].matched) {
                key = match[3].str();
            } else {
                const std::string constant = match[4].str();
                // The constant's own file is searched first, because another file may define the
                // same name with a different value; after that the first definition in path order
                // counts.
                key = ConstantValue(constant, text);
                for (auto other = files.begin(); !key && other != files.end(); ++other) {
                    key = ConstantValue(constant, other->second);
                }
                if (!key) {
                    scan.unresolved.push_back(file + ": " + constant);
                    continue;
                }
            }
            scan.keys.push_back({SectionOf(function), *key, file});
        }
    }
    return scan;
}

std::map<std::string, std::string> ReadSourceFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The path relative to the folder keeps files of the same name in different subfolders
            // apart.
            files[std::filesystem::relative(entry.path(), folder).string()] = {
                std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

}  // namespace tessarin::testing
