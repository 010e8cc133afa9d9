// How the process keeps the memory of the scenes' pictures.
#pragma once

namespace vorka::qtplatform {

// A scene change frees one scene's pictures (tens of megabytes) and loads the next one's. By default
// the C library maps and unmaps such blocks one by one, and pictures decoded on helper threads
// come from heaps of their own. Keeping them in one heap lets every scene reuse the same address
// range whichever thread decodes it, with no mapping calls per picture.
void KeepPictureMemoryForReuse();
// Returns the free pages of that heap to the system, top and holes alike. Kept blocks would stay
// resident, and scenes of differing sizes leave holes the next ones do not fill: without this at
// each scene change, the memory in use creeps up a couple of megabytes with every round of the
// scenes. The next set-up pays for fresh pages instead (a millisecond or so).
void ReleaseFreedPictureMemory();

}  // namespace vorka::qtplatform
