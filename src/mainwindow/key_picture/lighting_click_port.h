#pragma once

namespace tessarin {

// How a click on the keyboard picture reaches the lighting panel: while the panel's lighting
// view is on, a key click edits the selection pattern instead of opening the key dialog.
class LightingClickPort {
  public:
    virtual ~LightingClickPort() = default;

    virtual bool LightingViewOn() const = 0;
    // The key button `controlId` (G, key, Fn or D button) was clicked with the view on.
    virtual void LightingClick(int controlId) = 0;
};

}  // namespace tessarin
