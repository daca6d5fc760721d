/*
 * Decides when changed keyboard memory goes to disk, driven by repeated Update calls and a last
 * Flush. The dirty flag in the simulator state asks for a write and is cleared here.
 */
#include "kbdsim/state_keeper.h"

#include <cstdio>
#include <string>

#include "kbdsim/state_file.h"

namespace tessarin::kbdsim {

void StateKeeper::Update(SimulatorState& state, Clock::time_point now) {
    if (!state.memoryDirty || !path_) {
        state.memoryDirty = false;
        deadline_.reset();
        return;
    }
    if (!state.protocol.inSession || (deadline_ && now >= *deadline_)) {
        Save(state);
    } else if (!deadline_) {
        // Set once for the first change seen, so later changes in the same session do not push the
        // write further back.
        deadline_ = now + kOpenSessionDelay;
    }
}

void StateKeeper::Flush(SimulatorState& state) {
    if (state.memoryDirty && path_) {
        Save(state);
    }
}

void StateKeeper::Save(SimulatorState& state) {
    std::string error;
    if (!SaveStateFile(*path_, state.memory, &error)) {
        std::fprintf(stderr, "tessarin-kbdsim: cannot write the state file %s: %s\n",
                     path_->c_str(), error.c_str());
    }
    state.memoryDirty = false;
    deadline_.reset();
}

}  // namespace tessarin::kbdsim
