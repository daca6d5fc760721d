#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbdsim/command_line.h"
#include "kbdsim/ctl_client.h"
#include "kbdsim/factory_state.h"
#include "kbdsim/sim_server.h"
#include "kbdsim/state_file.h"
#include "kbdsim/uhid_keyboard.h"
#include "kbdsim/uhid_layouts.h"

namespace tessarin::kbdsim {
namespace {

// The memory the keyboard starts with: the state file's when there is one, else the
// factory's; the hardware options given on the command line hold over both. A state file
// that is missing or was changed by the options is written at once, so a path that cannot
// be written fails here rather than later.
std::optional<KeyboardMemory> StartingMemory(const ServeArguments& arguments) {
    if (!arguments.server.statePath) {
        return FactoryMemory(arguments.hardware);
    }
    const std::filesystem::path& path = *arguments.server.statePath;
    LoadedState loaded = LoadStateFile(path);
    KeyboardMemory memory;
    switch (loaded.result) {
        case StateLoad::Bad:
            std::fprintf(stderr, "tessarin-kbdsim: %s\n", loaded.error.c_str());
            return std::nullopt;
        case StateLoad::Missing:
            memory = FactoryMemory(arguments.hardware);
            break;
        case StateLoad::Loaded:
            memory = loaded.memory;
            ApplyHardware(memory, arguments.hardware);
            break;
    }
    if (loaded.result == StateLoad::Missing || memory != loaded.memory) {
        std::string error;
        if (!SaveStateFile(path, memory, &error)) {
            std::fprintf(stderr, "tessarin-kbdsim: cannot write the state file %s: %s\n",
                         path.c_str(), error.c_str());
            return std::nullopt;
        }
    }
    return memory;
}

int Serve(const ServeArguments& arguments) {
    std::optional<KeyboardMemory> memory = StartingMemory(arguments);
    if (!memory) {
        return 1;
    }
    SimulatorState state;
    state.memory = std::move(*memory);
    state.plugged = !arguments.unplugged;
    if (!arguments.uhid) {
        return RunServer(state, arguments.server);
    }
    const UhidLayout* layout =
        FindUhidLayout(arguments.layout.empty() ? kDefaultUhidLayout : arguments.layout);
    if (layout == nullptr) {
        return 1;
    }
    // One open of the uhid node for each device of the layout.
    std::vector<int> fds;
    for (std::size_t i = 0; i < layout->interfaces.size(); ++i) {
        int fd = ::open(arguments.uhidPath.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            std::fprintf(stderr, "tessarin-kbdsim: cannot open %s: %s\n",
                         arguments.uhidPath.c_str(), std::strerror(errno));
            for (int opened : fds) {
                ::close(opened);
            }
            return 1;
        }
        fds.push_back(fd);
    }
    UhidKeyboard keyboard(*layout, std::move(fds));
    keyboard.SetPresent(state.plugged);
    ServerOptions options = arguments.server;
    options.device = &keyboard;
    return RunServer(state, options);
}

int Run(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CommandLine line = ParseCommandLine(arguments);
    switch (line.mode) {
        case ProgramMode::Serve:
            return Serve(line.serve);
        case ProgramMode::Ctl:
            return RunCtl(line.ctl);
        case ProgramMode::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case ProgramMode::Invalid:
            break;
    }
    std::fprintf(stderr, "tessarin-kbdsim: %s\n%s", line.error.c_str(), UsageText().c_str());
    return 2;
}

}  // namespace
}  // namespace tessarin::kbdsim

int main(int argc, char** argv) {
    return tessarin::kbdsim::Run(argc, argv);
}
