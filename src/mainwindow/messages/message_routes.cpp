/*
 * Finds the action for a message or timer id in two constant tables and calls it on the given
 * WindowActions. A message is matched by its number and its code together, so one number can lead
 * to several actions. The lambdas capture nothing and so convert to plain function pointers, which
 * lets the tables be compile-time constants.
 */
#include "mainwindow/messages/message_routes.h"

#include <algorithm>
#include <array>

#include "device/events/message_codes.h"

namespace tessarin {
namespace {

constexpr int kLanguageIndexCount = 4;

struct MessageRoute {
    std::uint32_t message;
    std::uint32_t code;
    // When true the code is not compared, and the 0 in such a row has no effect.
    bool anyCode;
    void (*run)(WindowActions& actions, std::intptr_t lParam);
};

constexpr std::array kMessageRoutes{
    MessageRoute{kMessageExitRequest, kCodeKill, false,
                 [](WindowActions& a, std::intptr_t) { a.ExitSystem(); }},
    MessageRoute{kMessageShowOrCheck, kCodeOpen, false,
                 [](WindowActions& a, std::intptr_t) { a.OpenMainWindow(); }},
    MessageRoute{kMessageShowOrCheck, kCodeRevision, false,
                 [](WindowActions& a, std::intptr_t) { a.CheckFirmware(); }},
    MessageRoute{kMessageStartupNext, kCodeInit, false,
                 [](WindowActions& a, std::intptr_t) { a.ContinueStartup(); }},
    MessageRoute{kMessageProfileRefresh, kCodeProfile, false,
                 [](WindowActions& a, std::intptr_t) { a.RefreshFromActiveProfile(); }},
    MessageRoute{kMessageBankRefresh, kCodeBank, false,
                 [](WindowActions& a, std::intptr_t) { a.RefreshBank(); }},
    MessageRoute{kMessageLanguageRefresh, kCodeLanguage, false,
                 [](WindowActions& a, std::intptr_t l) { a.RefreshLanguage(LanguageIndexOf(l)); }},
    MessageRoute{kMessageRemovalNotice, 0, true,
                 [](WindowActions& a, std::intptr_t) { a.CloseEditors(); }},
};

struct TimerRoute {
    std::uint32_t id;
    void (*run)(WindowActions& actions);
};

constexpr std::array kTimerRoutes{
    TimerRoute{kTimerBusyIndicator, [](WindowActions& a) { a.NextBusyFrame(); }},
    TimerRoute{kTimerLightingChanged, [](WindowActions& a) { a.LightingChangedOnKeyboard(); }},
    TimerRoute{kTimerProfileChanged, [](WindowActions& a) { a.ProfileChangedOnKeyboard(); }},
};

}  // namespace

std::intptr_t DispatchWindowMessage(WindowActions& actions, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
    const auto route = std::ranges::find_if(kMessageRoutes, [&](const MessageRoute& r) {
        // For example, kMessageShowOrCheck opens the window with kCodeOpen and checks the firmware
        // with kCodeRevision. The code is compared with the whole of wParam, so extra high bits
        // prevent a match.
        return r.message == message && (r.anyCode || r.code == wParam);
    });
    if (route != kMessageRoutes.end()) {
        route->run(actions, lParam);
    }
    return 0;
}

void DispatchWindowTimer(WindowActions& actions, std::uint32_t id) {
    const auto route =
        std::ranges::find_if(kTimerRoutes, [id](const TimerRoute& r) { return r.id == id; });
    if (route != kTimerRoutes.end()) {
        route->run(actions);
    }
}

int LanguageIndexOf(std::intptr_t lParam) {
    // The range is tested at full width before the cast, so a large value cannot be cut down to a
    // valid-looking index. Thus 3 stays 3, while 4 and -1 both give 0.
    return lParam >= 0 && lParam < kLanguageIndexCount ? static_cast<int>(lParam) : 0;
}

}  // namespace tessarin
