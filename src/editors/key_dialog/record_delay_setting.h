#pragma once

namespace tessarin {

// Whether recorded macros keep the measured delays (1) or use 50 ms (0). Kept in section
// "PROFILES" of the application profile under the entry named by the current language's text
// of MACRO_ACTION_RECORD_DELAY.
// The stored text read as a decimal number ("01" is 1, "010" is 10); 0 when missing.
int ReadRecordDelaySetting();
// Stores 0 or 1 (any other value as 0) and gives what was stored.
int StoreRecordDelaySetting(int flag);

}  // namespace tessarin
