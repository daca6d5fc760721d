#pragma once

#include <optional>

namespace tessarin {

// A paint hook acts only when what it saw differs from the last time, so that the updates it
// asks for never bring it round again.
class HookMemory {
  public:
    bool Changed(int seen) {
        if (last_ == seen) {
            return false;
        }
        last_ = seen;
        return true;
    }
    void Forget() { last_.reset(); }

  private:
    std::optional<int> last_;
};

}  // namespace tessarin
