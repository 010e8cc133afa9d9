// How the process keeps the memory of the scenes' pictures.
#pragma once

namespace vorka::qtplatform {

// A scene change frees one scene's pictures (tens of megabytes) and loads the next one's. By default
// the C library hands such blocks back to the system on every free and the next scene pays for
// fresh pages again (most of its set-up time). Keeping freed blocks in the heap for reuse makes a
// set-up the cost of its decoding; the peak stays that of the largest scene.
void KeepPictureMemoryForReuse();

}  // namespace vorka::qtplatform
