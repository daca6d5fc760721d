/*
 * Passes commands to the caller's runner, either one from the arguments or one from each non-blank
 * line of standard input. A failed line sets the exit code to 1 for good, but the lines after it
 * still run.
 */
#include "command_lines.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace tessarin::wayland_input {

int RunCommands(int argc, char** argv, const CommandRunner& run) {
    std::string reason;
    if (argc > 1) {
        const std::vector<std::string> words(argv + 1, argv + argc);
        if (!run(words, reason)) {
            std::fprintf(stderr, "error: %s\n", reason.c_str());
            return 1;
        }
        return 0;
    }
    int code = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream stream(line);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        if (run(words, reason)) {
            // endl flushes, so a program driving this through a pipe gets the answer at once.
            std::cout << "ok" << std::endl;
        } else {
            std::cout << "error: " << reason << std::endl;
            code = 1;
        }
    }
    return code;
}

}  // namespace tessarin::wayland_input
