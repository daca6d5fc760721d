#include "skingen/dialog_pictures.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <string_view>

#include "skingen/dialog_controls.h"
#include "skingen/glyph_painter.h"
#include "skingen/palette.h"
#include "skingen/window_frame.h"

namespace tessarin::skingen {
namespace {

constexpr int kDialogRadius = 10;
constexpr int kCompositeTitleHeight = 52;
constexpr int kProfileTitleHeight = 42;

const QSize kCompositeSize(kCompositeWidth, kCompositeHeight);
const QSize kProfileSize(kProfileWidth, kProfileHeight);

// One picture set of the key assignment dialog and the file of each of its four states
// (normal, over, down, disable).
struct CompositeSet {
    std::array<std::string_view, 4> files;
    Glyph title;
    bool macroPage = false;  // draws the macro page's buttons inside the page panel
};

constexpr CompositeSet kCompositeSets[] = {
    {{"key_normal.jpg", "key_over.jpg", "key_down.jpg", ""}, Glyph::Keyboard},
    {{"macro_normal.jpg", "macro_over.jpg", "macro_down.jpg", "macro_disable.jpg"},
     Glyph::Keyboard,
     true},
    {{"macro2_normal.jpg", "macro2_over.jpg", "macro2_down.jpg", "macro2_disable.jpg"},
     Glyph::Macro},
    {{"media_normal.jpg", "media_over.jpg", "media_down.jpg", ""}, Glyph::Keyboard},
    {{"function_normal.jpg", "function_over.jpg", "function_down.jpg", ""}, Glyph::Keyboard},
};

// The buttons of the macro page, which lie on the page panel; the close button does not.
bool IsMacroPageButton(const PlacedControl& control) {
    return control.key.starts_with("FUNC_MACRO_") && control.key != "FUNC_MACRO_EXIT" &&
           control.look != Look::None;
}
constexpr std::array<Shot, 4> kShots = {Shot::Normal, Shot::Over, Shot::Down, Shot::Disable};

void PaintCompositeFrame(QPainter& painter) {
    PaintWindowFrame(painter, kCompositeSize, kDialogRadius, kCompositeTitleHeight);
}

void PaintProfileFrame(QPainter& painter) {
    PaintWindowFrame(painter, kProfileSize, kDialogRadius, kProfileTitleHeight);
    DrawGlyph(painter, Glyph::Profile, QRectF(14, 9, 24, 24), palette::kAccent);
}

// Every set draws the whole dialog; the page panel and the title keep one look in every state
// (they are disabled controls that show the disable picture). The page panel shows its set's
// picture, so only the macro set draws the macro page's buttons on it.
ControlList CompositeSetControls(const CompositeSet& set) {
    ControlList controls = CompositeControls();
    if (!set.macroPage) {
        std::erase_if(controls, IsMacroPageButton);
    }
    for (PlacedControl& control : controls) {
        if (control.look == Look::TitleBadge) {
            control.glyph = set.title;
        }
    }
    return controls;
}

}  // namespace

ControlList CompositeControls() {
    ControlList controls;
    AppendControls(controls, kCompositeControls);
    return controls;
}

ControlList ProfileControls() {
    ControlList controls;
    AppendControls(controls, kProfileControls);
    return controls;
}

std::vector<NamedPicture> PaintCompositePictures() {
    std::vector<NamedPicture> pictures = {
        {"composite_back.jpg",
         [](int scale) {
             return PaintWindowPicture(kCompositeSize, CompositeSetControls(kCompositeSets[0]),
                                       Shot::Normal, false, PaintCompositeFrame, scale);
         }},
        {"composite_mask.bmp", [](int) { return PaintWindowMask(kCompositeSize, kDialogRadius); },
         false},
    };
    for (const CompositeSet& set : kCompositeSets) {
        for (std::size_t state = 0; state < kShots.size(); ++state) {
            if (!set.files[state].empty()) {
                const Shot shot = kShots[state];
                pictures.push_back({std::string(set.files[state]), [&set, shot](int scale) {
                                        return PaintWindowPicture(kCompositeSize,
                                                                  CompositeSetControls(set), shot,
                                                                  true, PaintCompositeFrame, scale);
                                    }});
            }
        }
    }
    return pictures;
}

std::vector<NamedPicture> PaintProfilePictures() {
    const auto state = [](Shot shot, bool shifted) {
        return [shot, shifted](int scale) {
            return PaintWindowPicture(kProfileSize, ProfileControls(), shot, shifted,
                                      PaintProfileFrame, scale);
        };
    };
    return {
        {"profile_back.jpg", state(Shot::Normal, false)},
        {"profile_mask.bmp", [](int) { return PaintWindowMask(kProfileSize, kDialogRadius); },
         false},
        {"Profile_normal.jpg", state(Shot::Normal, true)},
        {"Profile_over.jpg", state(Shot::Over, true)},
        {"Profile_down.jpg", state(Shot::Down, true)},
    };
}

}  // namespace tessarin::skingen
