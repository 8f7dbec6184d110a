#include "engine/PictureMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PictureMemory {

void GiveLargeBlocksBack() {
#if defined(__GLIBC__)
    // 64 KiB: a small text run and up. A fixed threshold also stops the allocator from raising it
    // after each large free, which is what sends later pictures into the shared heap.
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace PictureMemory
