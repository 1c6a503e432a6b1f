#pragma once

// A run that must repeat exactly (the player's fixed frame time): work other threads do for the
// frame completes at a fixed point of it, or runs on the calling thread, and the log leaves out
// what differs from run to run (thread ids, addresses). Set once, before the engine starts.
void SetDeterministicRun(bool deterministic);
bool IsDeterministicRun();
