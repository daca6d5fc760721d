#pragma once

#include <cstdint>

#include "mainwindow/messages/window_actions.h"

namespace tessarin {

// Runs the action of a private message when its wParam carries the code the message expects
// (the removal notice takes any). Every message is answered with 0; unknown ones and wrong
// codes do nothing.
std::intptr_t DispatchWindowMessage(WindowActions& actions, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam);

// Runs the action of a timer; other ids do nothing.
void DispatchWindowTimer(WindowActions& actions, std::uint32_t id);

// The language index a language refresh carries, 0 for one outside 0 to 3.
int LanguageIndexOf(std::intptr_t lParam);

}  // namespace tessarin
