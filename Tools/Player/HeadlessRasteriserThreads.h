#pragma once

// Mesa's software rasteriser (llvmpipe) shares a frame's 64-pixel tiles out among one thread per
// core, and every flush wakes them all and waits for them. A headless screen that fits one tile
// keeps only one of them busy, so the others cost each frame their wake-ups for nothing: with such
// a screen the player has the rasteriser draw on the flushing thread itself ("LP_NUM_THREADS"
// of 0), unless the environment already chose a count. Drivers of real GPUs ignore the variable.
// To be called before the first GL display is opened.
void ChooseHeadlessRasteriserThreads(bool headless);
