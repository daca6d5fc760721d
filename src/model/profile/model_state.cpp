#include "model/profile/model_state.h"

namespace tessarin {

ModelState& Model() {
    // On the heap, where it can take memory freed before its first use.
    static ModelState* model = new ModelState();
    return *model;
}

std::recursive_mutex& ModelLock() {
    static std::recursive_mutex lock;
    return lock;
}

void FreeModel() {
    ModelState& model = Model();
    for (StringEntry& entry : model.strings) {
        if (entry.size != 0 || !entry.text.empty()) {
            entry = StringEntry{};
        }
    }
    model.stringBytes = 0;
    std::vector<MacroBlock>().swap(model.macros);
    model.image.reset();
}

}  // namespace tessarin
