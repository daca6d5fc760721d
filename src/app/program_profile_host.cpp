/*
 * Passes a profile change on to the profile bar and the lighting panel, and a profile's name to
 * the window and its button.
 */
#include "app/program_profile_host.h"

#include "device/commands/command_codes.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

constexpr int kProfileNameButtonId = 1005;

}  // namespace

void ProgramProfileHost::ShowActiveProfile(int profile) {
    profileBar_.ShowActiveProfile(profile);
    // A value out of range, such as -1, still reaches the bar but leaves the panel on its earlier
    // profile.
    if (profile < 0 || profile >= kKeyboardProfileCount) {
        return;
    }
    panel_.SetLightingProfile(profile);
    panel_.ReadLighting();
    panel_.ShowLighting();
}

void ProgramProfileHost::ShowProfileName(const QString& text, const QString& tooltip) {
    window_.ShowProfileName(text);
    if (CPngButton* button = window_.Button(kProfileNameButtonId)) {
        button->SetTooltip(tooltip, true);
    }
}

}  // namespace tessarin
