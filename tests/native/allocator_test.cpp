// The desktop program's heap gives a freed picture back to the system, also
// after a larger one was freed before it (glibc's own rule would then keep it).
#include "platform/native/allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/native/frame_stats.h"

namespace {

char* touched(size_t bytes) {
  char* block = static_cast<char*>(std::malloc(bytes));
  std::memset(block, 1, bytes);
  asm volatile("" : : "r"(block) : "memory");  // the compiler may not leave the block out
  return block;
}

TEST(Allocator, APictureFreedAfterALargerOneLeavesNothingResident) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
  native::returnLargeBlocksWhenFreed();
  std::free(touched(24 << 20));
  const double before = native::residentMegabytes();
  char* picture = touched(8 << 20);
  EXPECT_GT(native::residentMegabytes(), before + 7);
  std::free(picture);
  EXPECT_LT(native::residentMegabytes(), before + 1);
}

}  // namespace
