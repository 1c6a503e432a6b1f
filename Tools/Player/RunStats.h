#pragma once

// --stats: once a second of real time, one "stats:" line with the frames per second, the frame time
// (mean and worst over that second), the last frame's draw calls and triangles, and the memory the
// process holds; when the process exits, one "stats summary:" line for the whole run, which also
// names the worst frame and the most memory the process held. The first
// frame's end also prints the start-up stages (StartupPhases.h).
void PrintRunStats();
