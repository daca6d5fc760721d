/*
 * Drives the tessarin-kbdsim program, both as a long-running server and through short ctl runs
 * that reach it over its socket. Dump and Stat are built on Ctl, which records a test failure on a
 * nonzero exit code but still returns the output.
 */
#include "support/sim_process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessarin::testing {

std::filesystem::path KbdsimExecutable() {
    return TESSARIN_KBDSIM_EXECUTABLE;
}

ProgramRun RunKbdsim(const std::vector<std::string>& arguments) {
    return RunProgram(KbdsimExecutable(), arguments);
}

ProgramRun RunCtl(const std::filesystem::path& socket, const std::string& command) {
    std::vector<std::string> arguments{"ctl", "--socket", socket.string()};
    std::istringstream words(command);
    // Splits at any blanks, without quoting, so an argument containing a blank cannot be passed.
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    return RunKbdsim(arguments);
}

namespace {

std::vector<std::string> ServeArguments(const std::filesystem::path& socket,
                                        std::vector<std::string> extra) {
    std::vector<std::string> arguments{"serve", "--socket", socket.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

}  // namespace

// socket_ is declared before process_ and thus set first, which ServeArguments relies on. The
// constructor blocks until the first output line; any other line, or none, leaves ready_ false.
SimProcess::SimProcess(std::filesystem::path socket, std::vector<std::string> extra)
    : socket_(std::move(socket)),
      process_(KbdsimExecutable(), ServeArguments(socket_, std::move(extra))) {
    ready_ = process_.started() && process_.ReadLine() == "listening on " + socket_.string();
}

std::string SimProcess::Ctl(const std::string& command) const {
    const ProgramRun run = RunCtl(socket_, command);
    EXPECT_EQ(run.exitCode, 0) << command << ": " << run.err;
    return run.out;
}

std::vector<std::uint8_t> SimProcess::Dump(const std::string& what) const {
    const std::string out = Ctl("dump " + what);
    return {out.begin(), out.end()};
}

long long SimProcess::Stat(const std::string& key) const {
    const std::string json = Ctl("stats");
    // The quotes and colon keep a key from matching inside a longer one. In {"reports":12} the
    // match is at 1 and 10 long, so stoll starts at 11 and stops at the brace with 12.
    const std::string wanted = "\"" + key + "\":";
    const std::size_t at = json.find(wanted);
    if (at == std::string::npos) {
        if (key.find_first_not_of("0123456789") == std::string::npos) {
            return 0;
        }
        ADD_FAILURE() << "no " << key << " in " << json;
        return -1;
    }
    return std::stoll(json.substr(at + wanted.size()));
}

int SimProcess::Stop() {
    ready_ = false;
    return process_.Stop();
}

}  // namespace tessarin::testing
