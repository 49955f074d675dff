#include "core/run/allocator_policy.h"

#include <malloc.h>

namespace vantelio {

void MapLargeBlocksOnTheirOwn() {
    // The allocator's own starting threshold; setting it keeps it there.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace vantelio
