#pragma once

#include <QColor>

#include <filesystem>
#include <set>
#include <string>

namespace tessarin::testing {

// Flat colours of the fixture's main pictures, one per state.
inline const QColor kNormalColour{200, 0, 0};
inline const QColor kOverColour{0, 200, 0};
inline const QColor kDownColour{0, 0, 200};
inline const QColor kDisableColour{200, 200, 0};
inline const QColor kArrowColour{0, 200, 200};
inline constexpr int kSkinWidth = 1000;
inline constexpr int kSkinHeight = 640;

struct FixtureSkinOptions {
    bool background = true;
    bool mask = true;
    std::set<std::string> leftOutKeys{};  // BUTTONINFO keys not written
    std::string facebookLink = "javascript:alert(1)";
};

// Writes Skins/Main.ini, its pictures and the busy frames into the program folder. Every
// control gets its own cell of a grid; the arrows' picture keys differ for up and down.
void WriteFixtureSkin(const std::filesystem::path& programFolder,
                      const FixtureSkinOptions& options);

// The colour of busy frame n (0-9) of the fixture.
QColor BusyFrameColour(int frame);

// Language files for all three languages; English lacks PROFILE_OK, Simplified Chinese has
// texts of its own so a refresh with index 1 can be seen.
void WriteFixtureLanguages(const std::filesystem::path& programFolder);

}  // namespace tessarin::testing
