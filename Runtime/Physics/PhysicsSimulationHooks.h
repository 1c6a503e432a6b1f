#pragma once

// Fills the player loop's physics slots with the fixed-step simulation.
void InstallPhysicsSimulationHooks();

// One step of the physics scene: simulate on the job system, wait for the completion task while
// running queued jobs, fetch the results (and with them the step's reports) on this thread.
void StepPhysicsScene(float dt);
