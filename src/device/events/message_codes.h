#pragma once

#include <cstdint>

namespace tessarin {

// The main window's private messages (two ASCII letters each) and the codes their handlers
// check in wParam (three or four letters, some spelled in memory order).
inline constexpr std::uint32_t kMessageExitRequest = 0x4D4B;  // "MK"
inline constexpr std::uint32_t kMessageShowOrCheck = 0x5350;  // "SP": show request, firmware check
inline constexpr std::uint32_t kMessageStartupNext = 0x4D4E;  // "MN": start-up continuation
inline constexpr std::uint32_t kMessageProfileRefresh = 0x5452;   // "TR"
inline constexpr std::uint32_t kMessageBankRefresh = 0x5045;      // "PE"
inline constexpr std::uint32_t kMessageLanguageRefresh = 0x5041;  // "PA"
inline constexpr std::uint32_t kMessageRemovalNotice = 0x4753;    // "GS": wParam not checked

inline constexpr std::uint32_t kCodeKill = 0x4C4C494B;      // "KILL"
inline constexpr std::uint32_t kCodeOpen = 0x4F50454E;      // "OPEN"
inline constexpr std::uint32_t kCodeRevision = 0x00564552;  // "REV"
inline constexpr std::uint32_t kCodeInit = 0x494E4954;      // "INIT"
inline constexpr std::uint32_t kCodeProfile = 0x50524F46;   // "PROF"
inline constexpr std::uint32_t kCodeBank = 0x004C4544;      // "DEL"
inline constexpr std::uint32_t kCodeLanguage = 0x4C414E47;  // "LANG"

// The main window's timers.
inline constexpr std::uint32_t kTimerBusyIndicator = 1050;    // next frame of the busy picture
inline constexpr std::uint32_t kTimerLightingChanged = 1051;  // lighting changed on the keyboard
inline constexpr std::uint32_t kTimerProfileChanged = 1056;   // profile changed on the keyboard
inline constexpr std::uint32_t kBusyIndicatorPeriodMs = 50;

// Thread messages of the busy worker.
inline constexpr std::uint32_t kProgressShow = 1025;
inline constexpr std::uint32_t kProgressHide = 1026;

// Tray icons.
inline constexpr int kIconNoKeyboard = 128;
inline constexpr int kIconKeyboard = 141;
inline constexpr int kIconIndicator = 142;

// SetTrayIcon modes.
inline constexpr int kTrayIconRemembered = 0;  // show the icon given (or the remembered one for 0)
inline constexpr int kTrayIconIndicator = 1;   // show icon 142 without remembering it

}  // namespace tessarin
