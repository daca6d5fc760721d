#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tessarin::testing {

// A language key that source code asks for with a literal, or with a constant "kName" whose
// literal the sources define.
struct SourceLanguageKey {
    std::string section;  // "TEXT", "LIGHT" or "MODE"
    std::string key;
    std::string where;  // file name, for messages
};

struct SourceScan {
    std::vector<SourceLanguageKey> keys;
    std::vector<std::string> unresolved;  // constants passed to a lookup whose value was not found
};

// Scans the texts (file name -> contents) for lookups: LangText( / GetLangText( /
// GetLightText( / GetModeText( and message keys (.key = ...).
SourceScan ScanLanguageKeys(const std::map<std::string, std::string>& files);

// Every .cpp and .h file under the folder.
std::map<std::string, std::string> ReadSourceFiles(const std::filesystem::path& folder);

}  // namespace tessarin::testing
