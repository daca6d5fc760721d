#pragma once

namespace tessarin {

// While an object lives, messages that only inform (an OK button alone) are answered OK at once
// and kept; its end tells them, in order, through the sink installed before. Any other message
// goes to that sink at once. So work that holds a lock the window thread may wait for can tell
// the user something without waiting for the window thread. One at a time, made and ended on
// the user-interface thread.
class HeldNotices {
  public:
    HeldNotices();
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;
};

}  // namespace tessarin
