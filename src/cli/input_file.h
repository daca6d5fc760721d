#pragma once

#include <cstddef>
#include <string>

namespace tessarin::cli {

enum class InputStatus { Ok, Missing, Unreadable, TooLarge };

// Reads all of a file, or of standard input when the name is "-", up to `limit` bytes. On
// failure `reason` says why (the system's error text).
InputStatus ReadInput(const std::string& name, std::size_t limit, std::string& bytes,
                      std::string& reason);

}  // namespace tessarin::cli
