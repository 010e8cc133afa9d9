#include "platform/qt/PictureMemory.h"

#include <malloc.h>

namespace vorka::qtplatform {

void KeepPictureMemoryForReuse() {
    // Blocks up to 64 MB come from the heap instead of their own mappings, and the heap's free top
    // is given back only beyond 256 MB. Pictures decoded on helper threads come from the same one
    // heap, so what one scene frees the next one reuses whichever thread decodes it.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void ReleaseFreedPictureMemory() { malloc_trim(0); }

}  // namespace vorka::qtplatform
