/*
 * Sets up what the instance tests share: a runtime folder of their own through the environment,
 * and copies of the probe program under chosen names.
 */
#include "instance_test_support.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/system/environment.h"

namespace tessarin::testing {

ScopedRuntimeFolder::ScopedRuntimeFolder() : previous_(EnvironmentValue("XDG_RUNTIME_DIR")) {
    ::setenv("XDG_RUNTIME_DIR", temp_.path().c_str(), 1);
}

ScopedRuntimeFolder::~ScopedRuntimeFolder() {
    // A variable that was unset before is removed again, so later tests do not inherit this
    // folder.
    if (previous_) {
        ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

std::filesystem::path CopyProbe(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path copy = folder / name;
    std::filesystem::copy_file(TESSARIN_INSTANCE_PROBE, copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(copy, std::filesystem::perms(0755));
    return copy;
}

std::string UniqueName(const std::string& stem) {
    // Two calls with one stem give the same name within a process, so a test needs a separate stem
    // for each name.
    return stem + "-" + std::to_string(::getpid());
}

}  // namespace tessarin::testing
