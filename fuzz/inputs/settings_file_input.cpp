// Treats arbitrary bytes as the settings file (wskb.ini) and reads it as the program does: the
// index of the file must answer every name as the plain reader of INI text does, and a
// setting must read as that value cut to the longest value a read returns and taken as a
// number. Writing a setting must then read back that number and leave every other value of
// the file as it was.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/text.h"
#include "formats/ini/ini_file.h"
#include "formats/ini/ini_index.h"
#include "formats/ini/ini_text.h"
#include "inputs/fuzz_inputs.h"
#include "shell/app_paths.h"
#include "shell/settings/settings_file.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

// Lines of the file whose names are looked up; more would only repeat the same paths.
constexpr std::size_t kNamesLooked = 24;
// Of those, the names read through the file itself, which is read anew at every read while
// it is fresh.
constexpr std::size_t kNamesReadFromFile = 4;

using NamePair = std::pair<std::string, std::string>;

// The name the program reads, the first names the file holds, and names of other kinds.
std::vector<NamePair> NamesToLook(std::string_view content) {
    std::vector<NamePair> names = {{std::string(kKeyColorSection), std::string(kLightingViewKey)}};
    std::string section;
    std::size_t lines = 0;
    ForEachIniLine(content, [&](const IniLine& line) {
        if (++lines > kNamesLooked) {
            return;
        }
        if (line.isSection) {
            section = line.name;
        } else {
            names.emplace_back(section, line.name);
        }
    });
    names.emplace_back("TEXT", "MAIN_CAPTION");
    names.emplace_back("", "");
    return names;
}

std::optional<std::string> Owned(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The number ReadSettingsNumber must give for the value in the text.
int ExpectedNumber(const std::optional<std::string>& value) {
    std::u16string text = Utf16FromUtf8(value.value_or("0"));
    if (text.size() > kIniValueMaxLength) {
        const bool splitsPair =
            text[kIniValueMaxLength - 1] >= 0xD800 && text[kIniValueMaxLength - 1] <= 0xDBFF;
        text.resize(kIniValueMaxLength - (splitsPair ? 1 : 0));
    }
    return LeadingDecimal(text);
}

void WriteFile(const std::filesystem::path& path, FuzzInput input) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()),
              static_cast<std::streamsize>(input.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void SettingsFileInput(FuzzInput input) {
    UseScratchAppPaths();
    std::error_code ignored;
    std::filesystem::create_directories(GetAppPaths().dataFolder, ignored);
    const std::string_view content(reinterpret_cast<const char*>(input.data()), input.size());
    const std::vector<NamePair> names = NamesToLook(content);
    const IniIndex index(content);
    std::vector<std::optional<std::string>> values;
    for (const auto& [section, key] : names) {
        values.push_back(Owned(FindIniValue(content, section, key)));
        Require(Owned(index.Find(section, key)) == values.back());
    }

    const std::filesystem::path file = SettingsFilePath();
    WriteFile(file, input);
    for (std::size_t i = 0; i < std::min(names.size(), kNamesReadFromFile); ++i) {
        Require(ReadSettingsNumber(names[i].first, names[i].second) == ExpectedNumber(values[i]));
    }

    const int number = input.empty() ? 0 : static_cast<signed char>(input[0]);
    Require(WriteSettingsNumber(kKeyColorSection, kLightingViewKey, number));
    Require(ReadSettingsNumber(kKeyColorSection, kLightingViewKey) == number);
    const std::string written = ReadFile(file);
    const IniIndex after(written);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [section, key] = names[i];
        if (IniNameKey(section) == IniNameKey(kKeyColorSection) &&
            IniNameKey(key) == IniNameKey(kLightingViewKey)) {
            continue;
        }
        Require(Owned(after.Find(section, key)) == values[i]);
    }
}

}  // namespace tessarin::fuzz
