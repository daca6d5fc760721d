#pragma once

#include <string>
#include <string_view>

namespace tessarin::cli {

// A text of the current language file, or the given English text when the file lacks the key.
std::u16string TextOr(std::string_view key, std::u16string_view english);

// Text between double quotes, with backslash escapes for quotes, backslashes and control
// characters, so that a value shows on one line.
std::u16string Quoted(std::u16string_view text);

}  // namespace tessarin::cli
