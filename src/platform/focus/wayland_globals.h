#pragma once

#include <string>
#include <string_view>

namespace tessarin {

inline constexpr std::string_view kForeignToplevelManager = "zwlr_foreign_toplevel_manager_v1";

// Whether the compositor listening at `socket` announces a global of that interface. Speaks
// the Wayland wire protocol itself (get_registry, then a sync to know the list is complete),
// so that the command-line tool needs no Wayland library. False when it cannot be reached.
bool WaylandOffersGlobal(const std::string& socket, std::string_view interface);

}  // namespace tessarin
