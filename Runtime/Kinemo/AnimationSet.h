#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Kinemo/ValueArrayConstant.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

// What a controller or a set of clips binds once: for every clip, which of its sampled curves
// feeds each value of the set's output value array; the set's value array constant; one value mask
// per layer; and, per animator, the sample caches the clips play from.
namespace kinemo
{
// Per value group, each value's curve in the clip's sample buffer, -1 where the clip does not
// drive it. A rotation comes from a quaternion curve, else from an Euler curve (three angles in
// degrees composed in its rotation order); an int is an index into the clip's object table.
struct ClipValueIndexMap
{
    int16_t* m_PositionIndex = nullptr;
    int16_t* m_QuaternionIndex = nullptr;
    int16_t* m_EulerIndex = nullptr;
    int16_t* m_RotationOrder = nullptr;
    int16_t* m_ScaleIndex = nullptr;
    int16_t* m_FloatIndex = nullptr;
    int16_t* m_IntIndex = nullptr;
    // Not owned: the clip's object references, the set's m_ObjectStride bytes apart, each starting
    // with its int32 instance ID.
    const uint8_t* m_ObjectTable = nullptr;
    uint32_t m_ObjectCount = 0;
};

struct AnimationSetClip
{
    const ClipMuscleConstant* m_Clip = nullptr;
    uint32_t m_CurveCount = 0;
    ClipValueIndexMap m_Map;
};

struct AnimationSet
{
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipArray = nullptr;
    uint32_t m_ParameterCount = 0;
    // Per controller parameter, the value it feeds; -1 for none.
    int32_t* m_ParameterTable = nullptr;
    ValueArrayConstant* m_DynamicValuesConstant = nullptr;
    ValueArrayMask** m_LayerMaskArray = nullptr;
    // The float slot of the gravity weight value; -1 for none.
    int32_t m_GravityWeightIndex = -1;
    // Bytes between two object table entries.
    int32_t m_ObjectStride = -1;
    // The OR of the clips' motion flags.
    uint32_t m_MotionFlags = 0;
};

// Per animator: one sample cache per clip that has a muscle clip (null otherwise) and one sample
// buffer as long as the longest of them.
struct ClipMemorySet
{
    uint32_t m_ClipCount = 0;
    ClipSampleCache** m_ClipMemory = nullptr;
    ClipSampleBuffer* m_SampleBuffer = nullptr;
};

// Zeroed clip entries, a parameter table of -1 and null layer masks for the caller to fill. Null
// when no memory is left.
AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount, memory::Allocator& allocator);
// Frees the layer masks, every clip's index arrays, the tables, the value array constant and the
// record; accepts null.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
// The map arrays of one clip entry, sized by the set's value groups (rotation orders 0); false
// when no memory is left.
bool CreateClipValueIndexMap(ClipValueIndexMap& map, const ValueArrayConstant& values, memory::Allocator& allocator);
void DestroyClipValueIndexMap(ClipValueIndexMap& map, memory::Allocator& allocator);

// useStoredCounts: each cache covers the clip entry's curve count, else the muscle clip's own.
ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool useStoredCounts, memory::Allocator& allocator);
void DestroyClipMemorySet(ClipMemorySet* memorySet, memory::Allocator& allocator);
}
