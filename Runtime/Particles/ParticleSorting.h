#pragma once
#include <cstdint>

class Matrix4x4f;
class ParticleSystemParticles;

// Reorders the particles in place for drawing: by distance to the camera plane (farthest first),
// by remaining life or by age. Modes without a key rule leave the order alone.
void SortParticles(const Matrix4x4f& particleToCamera, ParticleSystemParticles& particles, uint16_t sortMode);
