#include "engine/platform/heap_return.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::platform {

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // glibc raises its threshold to the size of each large block freed, so after the first scene's
  // pictures every later one came from the heap, which then kept their room for good. A fixed
  // threshold (its own default) keeps them mapped on their own.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng::platform
