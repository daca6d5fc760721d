#pragma once

namespace tessarin {

// What switching needs from the profile manager dialog.
class ProfileManagerLink {
  public:
    virtual ~ProfileManagerLink() = default;

    virtual bool IsOpen() const = 0;
    // Set while the manager holds a change that Apply has not stored.
    virtual bool IsApplyPending() const = 0;
    // Checks row `profile` of the list and clears the apply flag.
    virtual void ShowActiveRow(int profile) = 0;
};

}  // namespace tessarin
