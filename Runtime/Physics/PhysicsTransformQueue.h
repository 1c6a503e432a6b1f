#pragma once

class TransformWatcherQueue;

// The bodies and colliders whose Transform changes wait to be placed in the physics world, in the
// order of their first change; the transform sync pass (SyncPhysicsTransforms) applies it.
TransformWatcherQueue& PhysicsTransformQueue();
