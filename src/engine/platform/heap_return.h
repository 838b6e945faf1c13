#pragma once

namespace eng::platform {

// Large blocks (a picture's pixels, a texture) are given back to the system when freed, instead
// of staying in the heap as room for later small ones: a scene load frees and makes megabytes of
// them, and the process's peak is what the budget counts. Once, before anything large is made.
void ReturnLargeBlocksWhenFreed();
// Gives back what the heap holds free, after a load has let go of the last scene's pictures.
void ReturnFreeHeap();

}  // namespace eng::platform
