/*
 * Allocates and frees the tables that bind clips to an animation set, and the sampling memory made
 * from such a set. Creation fills the tables with neutral values, and the caller then enters
 * clips, maps and masks. The clip entries have to be filled in before CreateClipMemorySet runs,
 * because it sizes the caches from them. When an allocation fails, the create functions hand the
 * partly built object to the matching destroy function, so both sides must agree on which fields
 * may still be null. An object has to be freed with the allocator that made it.
 */
#include "Runtime/Kinemo/AnimationSet.h"

#include <algorithm>
#include <array>

namespace kinemo
{
namespace
{
template<class T>
T* AllocateFilled(uint32_t count, const T& value, memory::Allocator& allocator)
{
    // Null stands for an empty array as well as for a failed allocation; callers tell them apart
    // by the count.
    if (count == 0)
        return nullptr;
    auto* elements = static_cast<T*>(allocator.Allocate(count * sizeof(T), alignof(T)));
    if (elements != nullptr)
        std::fill_n(elements, count, value);
    return elements;
}

void Free(void* pointer, memory::Allocator& allocator)
{
    if (pointer != nullptr)
        allocator.Deallocate(pointer);
}

// The map's seven arrays in order, each with the value group that sizes it.
std::array<std::pair<int16_t**, ValueGroup>, 7> MapArrays(ClipValueIndexMap& map)
{
    // Creation and destruction both walk this list, so an array added to the map has to be added
    // here to be allocated and freed. Three arrays share the quaternion group, because a rotation
    // value may need a quaternion curve, an Euler curve and its order.
    return {{{&map.m_PositionIndex, kPositionGroup},
             {&map.m_QuaternionIndex, kQuaternionGroup},
             {&map.m_EulerIndex, kQuaternionGroup},
             {&map.m_RotationOrder, kQuaternionGroup},
             {&map.m_ScaleIndex, kScaleGroup},
             {&map.m_FloatIndex, kFloatGroup},
             {&map.m_IntIndex, kIntGroup}}};
}
}

AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount, memory::Allocator& allocator)
{
    auto* set = allocator.Construct<AnimationSet>();
    if (set == nullptr)
        return nullptr;
    set->m_ClipArray = AllocateFilled(clipCount, AnimationSetClip(), allocator);
    set->m_ParameterTable = AllocateFilled(parameterCount, int32_t(-1), allocator);
    set->m_LayerMaskArray = AllocateFilled<ValueArrayMask*>(layerCount, nullptr, allocator);
    if ((clipCount > 0 && set->m_ClipArray == nullptr) || (parameterCount > 0 && set->m_ParameterTable == nullptr) ||
        (layerCount > 0 && set->m_LayerMaskArray == nullptr))
    {
        // The counts are still 0 at this point, so the destroy loops visit no entries and just the
        // arrays and the record are freed.
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    set->m_ClipCount = clipCount;
    set->m_LayerCount = layerCount;
    set->m_ParameterCount = parameterCount;
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    // The masks and maps go first, since they are reached through the arrays freed below. The
    // muscle clips that the entries point to are not freed.
    for (uint32_t i = 0; set->m_LayerMaskArray != nullptr && i < set->m_LayerCount; ++i)
        DestroyValueArrayMask(set->m_LayerMaskArray[i], allocator);
    for (uint32_t i = 0; set->m_ClipArray != nullptr && i < set->m_ClipCount; ++i)
        DestroyClipValueIndexMap(set->m_ClipArray[i].m_Map, allocator);
    Free(set->m_ClipArray, allocator);
    Free(set->m_ParameterTable, allocator);
    Free(set->m_LayerMaskArray, allocator);
    if (set->m_DynamicValuesConstant != nullptr)
        DestroyValueArrayConstant(set->m_DynamicValuesConstant, allocator);
    allocator.Deallocate(set);
}

// The map's arrays must be null on entry, since their pointers are overwritten without being
// freed.
bool CreateClipValueIndexMap(ClipValueIndexMap& map, const ValueArrayConstant& values, memory::Allocator& allocator)
{
    std::array<uint32_t, 6> counts{};
    for (uint32_t i = 0; i < (values.m_ValueArray.IsNull() ? 0 : values.m_Count); ++i)
    {
        ValueGroup group;
        // Values whose type belongs to no group are not counted. Two position values and one float
        // value give a position array of 2 and a float array of 1, and the other arrays stay null.
        if (ValueTypeGroup(values.m_ValueArray[i].m_Type, group))
            ++counts[group];
    }
    for (auto [array, group] : MapArrays(map))
    {
        const int16_t initial = array == &map.m_RotationOrder ? 0 : -1;
        *array = AllocateFilled(counts[group], initial, allocator);
        if (counts[group] > 0 && *array == nullptr)
        {
            DestroyClipValueIndexMap(map, allocator);
            return false;
        }
    }
    return true;
}

void DestroyClipValueIndexMap(ClipValueIndexMap& map, memory::Allocator& allocator)
{
    for (auto [array, group] : MapArrays(map))
    {
        Free(*array, allocator);
        *array = nullptr;
    }
}

ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool useStoredCounts, memory::Allocator& allocator)
{
    auto* memorySet = allocator.Construct<ClipMemorySet>();
    if (memorySet == nullptr)
        return nullptr;
    memorySet->m_ClipMemory = AllocateFilled<ClipSampleCache*>(set.m_ClipCount, nullptr, allocator);
    // The count stays 0 if the array could not be allocated, which keeps the destroy loop from
    // indexing a null array.
    memorySet->m_ClipCount = memorySet->m_ClipMemory != nullptr ? set.m_ClipCount : 0;
    bool complete = set.m_ClipCount == 0 || memorySet->m_ClipMemory != nullptr;
    uint32_t longest = 0;
    for (uint32_t i = 0; complete && i < set.m_ClipCount; ++i)
    {
        const AnimationSetClip& entry = set.m_ClipArray[i];
        // The slot stays null but is not squeezed out, so a cache has the same index as its clip
        // in the set.
        if (entry.m_Clip == nullptr || entry.m_Clip->m_Clip.IsNull())
            continue;
        const uint32_t curves = useStoredCounts ? entry.m_CurveCount : ClipCurveCount(*entry.m_Clip);
        memorySet->m_ClipMemory[i] = CreateClipSampleCache(*entry.m_Clip->m_Clip, curves, allocator);
        complete = memorySet->m_ClipMemory[i] != nullptr;
        // One buffer serves all the clips, so it takes the largest count: clips with 12, 40 and 7
        // curves need a buffer for 40.
        longest = std::max(longest, curves);
    }
    if (complete)
    {
        memorySet->m_SampleBuffer = CreateSampleBuffer(longest, allocator);
        complete = memorySet->m_SampleBuffer != nullptr;
    }
    if (!complete)
    {
        DestroyClipMemorySet(memorySet, allocator);
        return nullptr;
    }
    return memorySet;
}

void DestroyClipMemorySet(ClipMemorySet* memorySet, memory::Allocator& allocator)
{
    if (memorySet == nullptr)
        return;
    for (uint32_t i = 0; i < memorySet->m_ClipCount; ++i)
        DestroyClipSampleCache(memorySet->m_ClipMemory[i], allocator);
    Free(memorySet->m_ClipMemory, allocator);
    DestroyClipSampleBuffer(memorySet->m_SampleBuffer, allocator);
    allocator.Deallocate(memorySet);
}
}
