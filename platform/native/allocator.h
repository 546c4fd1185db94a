// How the desktop program's heap gives memory back.
#pragma once

namespace native {

// Blocks of a quarter megabyte and more (the renderer's pictures, sounds) are
// mapped on their own and go back to the system as soon as they are freed.
// Without this glibc raises that limit to the largest block freed so far, up
// to 32 MB, and from then on such blocks come from the heap, where what is
// freed stays resident: tens of megabytes over a session that zooms and turns.
void returnLargeBlocksWhenFreed();

}  // namespace native
