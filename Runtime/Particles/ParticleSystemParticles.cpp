/*
 * Keeps per-particle data in parallel arrays, so that one index means the same particle in each
 * array in use. ForEachPresentArray decides from the group flags which arrays take part, and
 * reserving, resizing, copying and swapping all go through it. Trigger flags are packed 32 to a
 * word outside that walk, so each of these operations handles them in a separate step. The Enable
 * functions raise a flag and bring the new arrays to the current count and capacity with neutral
 * values, which lets a group be switched on while particles are alive.
 */
#include "Runtime/Particles/ParticleSystemParticles.h"

#include <algorithm>
#include <utility>

#include "Runtime/Core/Allocator/MemoryLabel.h"

ParticleSystemParticles::ParticleSystemParticles()
    : triggerBits(kMemDefault)
{
}

// The visitor must accept float, color and uint32_t arrays, which is why the callers pass generic
// lambdas. An array added to the class has to be listed here, or its elements fall out of step
// with the particle count.
template<class Visitor>
void ParticleSystemParticles::ForEachPresentArray(Visitor f)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        f(position[axis]);
        f(velocity[axis]);
        f(animatedVelocity[axis]);
        if (hasEmitterVelocity)
            f(emitterVelocity[axis]);
        if (hasAxisOfRotation)
            f(axisOfRotation[axis]);
        // Without 3D rotation the single angle is held in z, while a uniform size is held in x, so
        // the two tests name different axes.
        if (axis == 2 || hasRotation3D)
        {
            f(rotation[axis]);
            if (hasAngularVelocity)
                f(angularVelocity[axis]);
        }
        if (axis == 0 || hasSize3D)
            f(size[axis]);
    }
    f(color);
    f(randomSeed);
    f(lifetimeProgress);
    f(inverseStartLifetime);
    for (int i = 0; i < extraFloatArrayCount; ++i)
        f(extraFloats[i]);
}

void ParticleSystemParticles::Reserve(size_t capacity)
{
    // The capacity of position[0] stands for all arrays. The request is passed on unrounded;
    // RebuildProcedural, for one, rounds 70 up to 128 itself.
    if (GetCapacity() >= capacity)
        return;
    ForEachPresentArray([capacity](auto& array) { array.reserve(capacity); });
    // The bit count follows the capacity here, so it can run ahead of the particle count and a
    // later Resize within that capacity leaves the bits alone.
    if (hasTriggerBits && triggerBitCount < capacity)
        GrowTriggerBits(capacity);
}

void ParticleSystemParticles::Resize(size_t count)
{
    ForEachPresentArray([count](auto& array) { array.resize_uninitialized(count); });
    if (hasTriggerBits && triggerBitCount < count)
        GrowTriggerBits(count);
}

void ParticleSystemParticles::CopyParticle(size_t destination, size_t source)
{
    ForEachPresentArray([destination, source](auto& array) { array[destination] = array[source]; });
    if (hasTriggerBits)
        SetTriggerBit(destination, GetTriggerBit(source));
}

void ParticleSystemParticles::SwapParticles(size_t a, size_t b)
{
    ForEachPresentArray([a, b](auto& array) { std::swap(array[a], array[b]); });
    if (hasTriggerBits)
    {
        // The bit of a is saved first because the next line overwrites it.
        const bool bitA = GetTriggerBit(a);
        SetTriggerBit(a, GetTriggerBit(b));
        SetTriggerBit(b, bitA);
    }
}

namespace
{
template<class T>
void CopyArray(const dynamic_array<T>& from, dynamic_array<T>& to, size_t at)
{
    // The destination must already have at + from.size() elements, as nothing grows here. An empty
    // source copies nothing.
    std::copy(from.begin(), from.end(), to.begin() + at);
}

template<class T>
void FillArray(dynamic_array<T>& array, size_t first, size_t count, const T& value)
{
    std::fill(array.begin() + first, array.begin() + first + count, value);
}
}

// Group tests use this container's flags, so other should hold the same groups: an empty source
// array leaves the destination elements unwritten. For the axis of rotation and the extra arrays
// the caller decides.
void ParticleSystemParticles::AppendFrom(const ParticleSystemParticles& other, size_t at, bool copyAxisOfRotation, bool copyExtraArrays)
{
    const size_t count = other.GetCount();
    for (int axis = 0; axis < 3; ++axis)
    {
        CopyArray(other.position[axis], position[axis], at);
        CopyArray(other.velocity[axis], velocity[axis], at);
        CopyArray(other.animatedVelocity[axis], animatedVelocity[axis], at);
        if (copyAxisOfRotation)
            CopyArray(other.axisOfRotation[axis], axisOfRotation[axis], at);
        if (axis == 2 || hasRotation3D)
        {
            CopyArray(other.rotation[axis], rotation[axis], at);
            if (hasAngularVelocity)
                CopyArray(other.angularVelocity[axis], angularVelocity[axis], at);
        }
        if (hasEmitterVelocity)
            CopyArray(other.emitterVelocity[axis], emitterVelocity[axis], at);
        if (axis == 0 || hasSize3D)
            CopyArray(other.size[axis], size[axis], at);
    }
    CopyArray(other.color, color, at);
    CopyArray(other.randomSeed, randomSeed, at);
    CopyArray(other.lifetimeProgress, lifetimeProgress, at);
    CopyArray(other.inverseStartLifetime, inverseStartLifetime, at);
    // A source without trigger bits has nothing to read: its particles start outside.
    if (hasTriggerBits)
        for (size_t i = 0; i < count; ++i)
            SetTriggerBit(at + i, other.hasTriggerBits && other.GetTriggerBit(i));
    if (copyExtraArrays)
        for (int i = 0; i < extraFloatArrayCount; ++i)
            CopyArray(other.extraFloats[i], extraFloats[i], at);
}

namespace
{
void AllocateGroup(dynamic_array<float>& array, size_t capacity, size_t count, float value)
{
    array.reserve(capacity);
    array.resize_initialized(count, value);
    // Overwrites the whole range, so elements the array still held from earlier use take the value
    // too.
    FillArray(array, 0, count, value);
}
}

void ParticleSystemParticles::EnableAxisOfRotation()
{
    hasAxisOfRotation = true;
    // Existing particles get the axis (0, 1, 0).
    for (int axis = 0; axis < 3; ++axis)
        AllocateGroup(axisOfRotation[axis], GetCapacity(), GetCount(), axis == 1 ? 1.0f : 0.0f);
}

void ParticleSystemParticles::EnableAngularVelocity()
{
    hasAngularVelocity = true;
    for (int axis = hasRotation3D ? 0 : 2; axis < 3; ++axis)
        AllocateGroup(angularVelocity[axis], GetCapacity(), GetCount(), 0.0f);
}

void ParticleSystemParticles::EnableRotation3D()
{
    // Set before the angular velocity call below, which reads this flag to start at axis 0 instead
    // of 2. That call refills all three axes with 0.
    hasRotation3D = true;
    AllocateGroup(rotation[0], GetCapacity(), GetCount(), 0.0f);
    AllocateGroup(rotation[1], GetCapacity(), GetCount(), 0.0f);
    if (hasAngularVelocity)
        EnableAngularVelocity();
}

void ParticleSystemParticles::EnableSize3D()
{
    hasSize3D = true;
    for (int axis = 1; axis < 3; ++axis)
    {
        size[axis].reserve(GetCapacity());
        size[axis].resize_uninitialized(GetCount());
        // Copying x into y and z keeps the present particles at their uniform size.
        CopyArray(size[0], size[axis], 0);
    }
}

void ParticleSystemParticles::EnableEmitterVelocity()
{
    hasEmitterVelocity = true;
    for (int axis = 0; axis < 3; ++axis)
        AllocateGroup(emitterVelocity[axis], GetCapacity(), GetCount(), 0.0f);
}

void ParticleSystemParticles::SetExtraFloatArrayCount(int count)
{
    // A request of 5 becomes 2 and -1 becomes 0. Lowering the count leaves the dropped arrays'
    // contents in place; raising it again refills them with 0.
    count = std::clamp(count, 0, kMaxExtraFloatArrays);
    for (int i = extraFloatArrayCount; i < count; ++i)
        AllocateGroup(extraFloats[i], GetCapacity(), GetCount(), 0.0f);
    extraFloatArrayCount = count;
}

void ParticleSystemParticles::SetHasTriggerBits(bool on)
{
    // Repeating the current state must not disturb the bits already stored.
    if (on == hasTriggerBits)
        return;
    hasTriggerBits = on;
    if (on)
        GrowTriggerBits(std::max(GetCount(), triggerBitCount));
    else
    {
        triggerBits.clear_dealloc();
        // The count returns to 0 with the storage, so that the next enabling starts from an empty
        // set.
        triggerBitCount = 0;
    }
}

void ParticleSystemParticles::SetTriggerBit(size_t index, bool inside)
{
    // Index 37 is bit 5 of word 1: 37 >> 5 is 1 and 37 & 31 is 5.
    const uint32_t mask = 1u << (index & 31);
    if (inside)
        triggerBits[index >> 5] |= mask;
    else
        triggerBits[index >> 5] &= ~mask;
}

// Every bit from the old count to the end of the last word is cleared.
void ParticleSystemParticles::GrowTriggerBits(size_t bitCount)
{
    const size_t oldWords = triggerBits.size();
    // Rounds up to whole words: 100 bits take 4 words, 96 take 3.
    const size_t words = (bitCount + 31) / 32;
    if (words > oldWords)
        triggerBits.resize_initialized(words, 0u);
    // With an old count of 40 the mask is 0xFF, which keeps bits 0 to 7 of word 1 and clears the
    // rest. A multiple of 32 has no partial word, and its index could lie past the last one.
    if (triggerBitCount % 32 != 0)
        triggerBits[triggerBitCount / 32] &= (1u << (triggerBitCount % 32)) - 1u;
    triggerBitCount = bitCount;
}

void ParticleSystemParticles::ClearTriggerLists()
{
    for (dynamic_array<uint32_t>& list : triggerLists)
        list.clear();
}

void ParticleSystemParticles::ClearTriggerBits()
{
    // Clears whole words and leaves triggerBitCount as it is.
    std::fill(triggerBits.begin(), triggerBits.end(), 0u);
}

void ParticleSystemParticles::SetCollectCollisionEvents(bool on)
{
    collectCollisionEvents = on;
    if (!on)
        collisionEvents.clear();
}
