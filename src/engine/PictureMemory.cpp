#include "engine/PictureMemory.h"

#include <cstddef>  // brings in the C library's own definitions, __GLIBC__ among them
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PictureMemory {

void KeepResidentLow() {
#if defined(__GLIBC__)
    // The painting threads allocate little and briefly: one heap for all of them costs no
    // measurable wait.
    static const bool done = (mallopt(M_ARENA_MAX, 1), true);
    (void)done;
#endif
}

namespace {
// Before main: a limit on heaps holds only for threads that have not allocated yet.
const bool g_KeptLowFromTheStart = (KeepResidentLow(), true);
}  // namespace

}  // namespace PictureMemory
