#pragma once

#include <QString>

#include <array>
#include <string_view>

#include "presentation/skin/skin_ini_file.h"

namespace tessarin {

// The keys of section "SCREEN" that hold the window's three link addresses, by link index.
inline constexpr std::array<std::string_view, 3> kLinkKeys = {"Link", "Facebook_Link",
                                                              "Twitter_Link"};
// The address a missing link key stands for.
inline constexpr std::u16string_view kDefaultLinkAddress = u"https://example.com/";

// The three addresses (at most 259 characters each).
std::array<QString, 3> ReadLinkAddresses(const CIniFile& skin);

}  // namespace tessarin
