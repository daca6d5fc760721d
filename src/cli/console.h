#pragma once

#include <string>
#include <string_view>

namespace tessarin::cli {

// "error: <message>" as one line on standard error; line breaks and other control
// characters in the message become spaces.
void PrintError(std::string_view message);
// A message line on standard error as it stands, but as one line.
void PrintErrorLine(std::string_view text);

// PrintError of the text; gives the failure exit code.
int FailWithError(const std::u16string& text);

// Writes UTF-8 text to standard output; false when it could not be written.
bool PrintOut(std::string_view text);

}  // namespace tessarin::cli
