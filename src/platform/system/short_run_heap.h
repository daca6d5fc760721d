#pragma once

namespace tessarin {

// For a process that runs one command and ends: memory it frees stays with it for its next
// allocations instead of going back to the system, so that a large buffer read and released
// (a profile file checked before it is loaded) does not make the next one fault in fresh
// pages. Call before the first large allocation.
void KeepFreedMemoryForReuse();

}  // namespace tessarin
