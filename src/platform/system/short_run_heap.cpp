#include "platform/system/short_run_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessarin {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to a few profile files come from the heap, not from mappings of their own
    // that are unmapped when freed; the heap's top is never trimmed.
    constexpr int kLargestHeapBlock = 8 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
#endif
}

}  // namespace tessarin
