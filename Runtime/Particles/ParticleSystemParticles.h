#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/ParticleCollisionEvent.h"

// The live particles of one system as a structure of arrays of 32-bit elements, all of the
// particle count. Optional groups exist only while a flag asks for them; arrays of absent groups
// stay empty and are neither resized nor copied. Capacities grow in multiples of 64 and never
// shrink, so loops may read whole groups of four.
class ParticleSystemParticles
{
public:
    static constexpr int kMaxExtraFloatArrays = 2;
    static constexpr float kShortLifetimeInverse = 100000.0f;
    // A lifetime progress this large marks a particle killed before its lifetime ran out; the
    // update removes it.
    static constexpr float kDeadProgress = 100.0f;

    ParticleSystemParticles();

    size_t GetCount() const { return position[0].size(); }
    size_t GetCapacity() const { return position[0].capacity(); }

    void Reserve(size_t capacity);
    // New elements are left for the caller to fill (new trigger bits are cleared).
    void Resize(size_t count);
    void CopyParticle(size_t destination, size_t source);
    void SwapParticles(size_t a, size_t b);
    // Copies every particle of other to index at (this container already holds room for them).
    void AppendFrom(const ParticleSystemParticles& other, size_t at, bool copyAxisOfRotation, bool copyExtraArrays);

    void EnableAxisOfRotation();
    void EnableAngularVelocity();
    void EnableRotation3D();
    void EnableSize3D();
    void EnableEmitterVelocity();
    void SetExtraFloatArrayCount(int count);
    void SetHasTriggerBits(bool on);
    bool GetTriggerBit(size_t index) const { return (triggerBits[index >> 5] >> (index & 31)) & 1u; }
    void SetTriggerBit(size_t index, bool inside);
    size_t GetTriggerBitCount() const { return triggerBitCount; }
    void ClearTriggerLists();
    // Every trigger bit of the set outside (no-op without a set).
    void ClearTriggerBits();
    // Turning collection off empties the event list.
    void SetCollectCollisionEvents(bool on);

    Vector3f GetPosition(size_t i) const { return Vector3f(position[0][i], position[1][i], position[2][i]); }
    Vector3f GetVelocity(size_t i) const { return Vector3f(velocity[0][i], velocity[1][i], velocity[2][i]); }
    void SetPosition(size_t i, const Vector3f& v) { Store(position, i, v); }
    void SetVelocity(size_t i, const Vector3f& v) { Store(velocity, i, v); }
    // The size x, or the largest of the three sizes with 3D sizes.
    float GetLargestSize(size_t i) const
    {
        return hasSize3D ? std::max({size[0][i], size[1][i], size[2][i]}) : size[0][i];
    }
    Vector3f GetAnimatedVelocity(size_t i) const { return Vector3f(animatedVelocity[0][i], animatedVelocity[1][i], animatedVelocity[2][i]); }

    dynamic_array<float> position[3];
    dynamic_array<float> velocity[3];
    dynamic_array<float> animatedVelocity[3];
    dynamic_array<float> emitterVelocity[3];
    dynamic_array<float> axisOfRotation[3];
    dynamic_array<float> rotation[3];          // z always; x, y with hasRotation3D
    dynamic_array<float> angularVelocity[3];   // z with hasAngularVelocity; x, y also with hasRotation3D
    dynamic_array<float> size[3];              // x always; y, z with hasSize3D
    dynamic_array<ColorRGBA32> color;
    dynamic_array<uint32_t> randomSeed;
    dynamic_array<float> lifetimeProgress;     // 0 at birth, dead past 100
    dynamic_array<float> inverseStartLifetime;
    dynamic_array<float> extraFloats[kMaxExtraFloatArrays];
    dynamic_array<uint32_t> triggerLists[4];   // inside, outside, enter, exit
    dynamic_array<ParticleCollisionEvent> collisionEvents;

    bool hasAxisOfRotation = false;
    bool hasAngularVelocity = false;
    bool hasRotation3D = false;
    bool hasSize3D = false;
    bool hasEmitterVelocity = false;
    bool hasTriggerBits = false;
    bool collectCollisionEvents = false;
    int32_t extraFloatArrayCount = 0;
    std::atomic<int32_t> renderReferenceCount{1};

private:
    static void Store(dynamic_array<float>* arrays, size_t i, const Vector3f& v)
    {
        arrays[0][i] = v.x;
        arrays[1][i] = v.y;
        arrays[2][i] = v.z;
    }

    // Calls f on every array of the present groups.
    template<class Visitor>
    void ForEachPresentArray(Visitor f);
    void GrowTriggerBits(size_t bitCount);

    dynamic_array<uint32_t> triggerBits;
    size_t triggerBitCount = 0;
};
