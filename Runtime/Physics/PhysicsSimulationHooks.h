#pragma once

// Fills the player loop's physics slots: each fixed step advances the physics scene by the fixed
// time step and delivers its events.
void InstallPhysicsSimulationHooks();

// One step of the physics scene: simulate on the job system, wait for the completion task while
// running queued jobs, fetch the results on this thread.
void StepPhysicsScene(float dt);
