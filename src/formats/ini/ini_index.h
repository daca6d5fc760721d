#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessarin {

// The values of INI text indexed once, answering as FindIniValue does on the same text: only
// the first section of a name counts and, in it, the first line of a key.
class IniIndex {
  public:
    explicit IniIndex(std::string_view content);

    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  private:
    using Keys = std::unordered_map<std::string, std::string>;
    std::unordered_map<std::string, Keys> sections_;
};

}  // namespace tessarin
