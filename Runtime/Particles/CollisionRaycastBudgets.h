#pragma once
#include <cstddef>
#include <cstdint>

class ParticleSystem;

// Once per frame before the update jobs start: how many particles each system's world collisions
// may query. High-quality systems query all their particles; Medium and Low ones share the pool
// (Low ones only on one frame in five), the rest served from their voxel caches.
void AssignCollisionRaycastBudgets(ParticleSystem* const* systems, size_t count, int32_t pool);
// The current quality level's pool.
int32_t GetParticleRaycastPool();
