#pragma once

namespace tessarin::pellix {

// When to try again the nodes that could not be opened for lack of access. The seat's access
// is often granted a moment after a session starts, and without a udev event, so a few tries a
// second apart let a program started early see the keyboard without a replug.
class AccessRetry {
  public:
    static constexpr int kDelayMs = 1000;
    static constexpr int kTries = 30;

    // Whether an open failure with `error` (an errno value) is one of access.
    static bool Refused(int error);

    // After each scan, whether some node was refused: the wait before the next try in
    // milliseconds, or -1 for none. The tries start again after a scan that met no refusal.
    int AfterScan(bool refused);

  private:
    int tries_ = 0;
};

}  // namespace tessarin::pellix
