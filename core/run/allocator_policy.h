#pragma once

namespace vantelio {

// Large blocks (the arrays of a run, a file's text being written) are mapped from the system on
// their own, zero, and given back to it when they are freed. The C library's allocator otherwise
// raises that threshold after each large block freed, from then on keeps such blocks in the
// heap of the thread that made them, and gives them back to the system only from the top of the
// heap: over a long session of runs on their own threads the process grows (23 MiB over 1000
// rounds of a mixed session, against 4 with this), and new arrays are cleared by a pass instead
// of coming zero from the system. Called once, first thing in the program.
void MapLargeBlocksOnTheirOwn();

}  // namespace vantelio
