#pragma once
#include <cstdint>
#include <limits>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3f.h"

// One particle of the legacy emitter, animator and renderer. Positions and velocities are in world
// space for emitters that simulate in world space, else in the emitter's local space.
struct LegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;        // radians
    float angularVelocity; // radians per second
    float energy;          // life left in seconds; dead at 0 or less
    float startEnergy;
    ColorRGBA32 color;
};
static_assert(sizeof(LegacyParticle) == 48);

using LegacyParticleList = dynamic_array<LegacyParticle>;

// No emitter ever holds more particles than this.
constexpr int kMaxLegacyParticles = 16250;

// What an emitter shares with the animator and the renderer on its game object each frame.
struct LegacyParticleInfo
{
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Vector3f boundsMin {kInfinity, kInfinity, kInfinity};
    Vector3f boundsMax {-kInfinity, -kInfinity, -kInfinity};
    float maxStartSize = 0.0f;
    float maxParticleSize = 0.0f;
    float maxEnergy = 0.0f;
    uint8_t useWorldSpace = 0;
    uint8_t hadEverEmitted = 0;
    uint8_t isEmitting = 0;

    void ResetBounds()
    {
        boundsMin = Vector3f(kInfinity, kInfinity, kInfinity);
        boundsMax = Vector3f(-kInfinity, -kInfinity, -kInfinity);
    }
    void GrowBounds(const Vector3f& position)
    {
        boundsMin = Min(boundsMin, position);
        boundsMax = Max(boundsMax, position);
    }
};
