// How the process keeps the memory of the scenes' pictures.
#pragma once

namespace vorka::qtplatform {

// A scene change frees one scene's pictures (tens of megabytes) and loads the next one's. By default
// the C library hands such blocks back to the system on every free and the next scene pays for
// fresh pages again (most of its set-up time). Keeping freed blocks in the heap for reuse makes a
// set-up the cost of its decoding.
void KeepPictureMemoryForReuse();
// Returns the free memory of the heap to the system, top and holes alike. Kept blocks stay
// resident, and scenes of differing sizes leave holes the next ones do not fill: without this
// after each scene, the memory in use creeps up a couple of megabytes with every round of the
// scenes.
void ReleaseFreedPictureMemory();

}  // namespace vorka::qtplatform
