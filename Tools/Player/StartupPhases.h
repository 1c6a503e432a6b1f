#pragma once

// --stats: when each stage of the start has finished, in seconds since the program's start (after
// the dynamic loader, before the engine's first step), printed as one "stats start-up:" line when
// the first frame has ended.
void RecordStartupPhases();
void PrintStartupPhases();
