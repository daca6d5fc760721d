#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tessarin::testing {

// A virtual keyboard process with the built libpellix.so bound to it as the program binds it,
// the program's device callback holding the standing control read. Ends the library and the
// simulator when destroyed.
class SimKeyboard {
  public:
    explicit SimKeyboard(std::vector<std::string> extra = {});
    ~SimKeyboard();
    SimKeyboard(const SimKeyboard&) = delete;
    SimKeyboard& operator=(const SimKeyboard&) = delete;

    // True once the library is bound and sees the keyboard.
    bool ready() const { return ready_; }
    SimProcess& sim() { return *sim_; }

  private:
    TempFolder folder_;
    std::optional<SimProcess> sim_;
    bool ready_ = false;
};

}  // namespace tessarin::testing
