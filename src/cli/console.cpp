/*
 * Writes errors as single lines and output unchanged, flushing after each write.
 */
#include "cli/console.h"

#include <cstdio>

#include "cli/command.h"
#include "common/text.h"

namespace tessarin::cli {

int FailWithError(const std::u16string& text) {
    PrintError(Utf8FromUtf16(text));
    return kExitFailure;
}

void PrintErrorLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Where char is signed, the bytes of UTF-8 letters are negative; without the cast they
        // would count as control characters and become spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void PrintError(std::string_view message) {
    PrintErrorLine("error: " + std::string(message));
}

bool PrintOut(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Buffered text may fail only at the flush, so both results count.
    return std::fflush(stdout) == 0 && written;
}

}  // namespace tessarin::cli
