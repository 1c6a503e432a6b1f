#pragma once

// The physics part of the player loop's fixed-step phase. Before the first fixed step of a frame
// interpolated bodies get their simulated pose back; each fixed step logs the queued collider
// warnings, steps the scene, writes the poses of awake bodies into their Transforms parents first
// and delivers the step's trigger and collision messages; after the loop interpolated bodies are
// moved to their rendered poses.
void RestorePhysicsPoses();
void SimulateFixedStep();
void InterpolateRigidbodies();

// Logs each queued collider warning once per object and empties the queue.
void FlushDeferredPhysicsWarnings();
