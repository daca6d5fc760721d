#pragma once

namespace tessarin {

// Results of a transfer and of the device command operations.
inline constexpr int kResultSuccess = 1;
inline constexpr int kResultNoKeyboard = 0;      // no keyboard, nothing sent; or the wait failed
inline constexpr int kResultReportRefused = -1;  // the library did not take the report
inline constexpr int kResultNoAnswer = -2;       // no fitting answer after three attempts
inline constexpr int kResultStatusFF = -102;     // the keyboard answered status 0xFF
inline constexpr int kResultStatusFE = -103;     // the keyboard answered status 0xFE
// An argument the keyboard cannot take (a key-table block outside 0-2, more than 56 payload
// bytes, an address beyond 16 bits); nothing is sent.
inline constexpr int kResultInvalidRequest = -201;

}  // namespace tessarin
