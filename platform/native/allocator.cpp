#include "platform/native/allocator.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace native {

void returnLargeBlocksWhenFreed() {
#if defined(M_MMAP_THRESHOLD)  // glibc's
  // A fixed threshold also keeps the heap's own trimming at its default.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace native
