/*
 * Carries out the message handlers' requests that take more than one call on the window: tracing,
 * refreshing the key dialog along with it, closing editors and marking the active profile.
 */
#include "app/dialog_view.h"

#include <array>

#include "platform/window/event_trace.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

constexpr std::array<int, 3> kProfileButtonIds = {1135, 1136, 1137};

}  // namespace

void DialogView::ShowWithTaskbarButton() {
    dialog_.ShowWithTaskbarButton();
    TraceEvent("window shown");
}

void DialogView::HideToTray() {
    // Read before hiding, since afterwards it would be false; a window already hidden leaves no
    // trace event.
    const bool wasVisible = dialog_.isVisible();
    dialog_.HideToTray();
    if (wasVisible) {
        TraceEvent("window hidden");
    }
}

void DialogView::RefreshTexts(int languageIndex) {
    dialog_.RefreshTexts(languageIndex);
    // Summaries name keys in the current language.
    dialog_.RefreshKeySummaries();
    if (keyDialog_.IsVisible()) {
        keyDialog_.RefreshTexts(languageIndex);
    }
}

void DialogView::CancelEditors() {
    keyDialog_.CloseIfOpen();
    if (closeProfileManager_) {
        closeProfileManager_();
    }
}

void DialogView::ShowActiveProfile(int profile) {
    for (std::size_t i = 0; i < kProfileButtonIds.size(); ++i) {
        // Profile 1 checks button 1136 and unchecks the other two; a number outside 0 to 2
        // unchecks all three. Missing buttons are skipped.
        if (CPngButton* button = dialog_.Button(kProfileButtonIds[i])) {
            button->SetChecked(static_cast<int>(i) == profile, true);
        }
    }
    dialog_.RefreshKeySummaries();
}

}  // namespace tessarin
