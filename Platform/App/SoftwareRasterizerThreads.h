#pragma once

// Mesa's software rasteriser (llvmpipe) draws a frame in tiles of 64x64 pixels, each tile on one
// of its threads, and starts one thread per processor unless LP_NUM_THREADS says otherwise. It
// hands every flush to all of them, however few tiles the frame has: headless on a screen of
// 16x16 pixels that hand-off cost 1.3 ms of CPU and 0.4 ms of wall time per frame, all to clear
// one tile. Threads beyond the screen's tile count never draw anything.

// The threads worth starting for a screen of that many pixels: one per tile up to one per
// processor, and none (the calling thread draws) for a single tile.
int SoftwareRasterizerThreadsFor(int pixelWidth, int pixelHeight, int processors);

// Sets LP_NUM_THREADS to the above before the rasteriser starts, unless the environment already
// chose. Only for screens of a fixed size (headless): a window may grow.
void LimitSoftwareRasterizerThreads(int pixelWidth, int pixelHeight);
