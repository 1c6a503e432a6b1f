/*
 * Allocates and frees the set and the arrays it owns, all through one allocator. Creation leaves
 * the arrays in a neutral state for the caller to fill, and falls back on the destroy function
 * when an allocation fails, so destruction has to cope with a partly built set.
 */
#include "Runtime/Animator/Kinemo/AnimationSet.h"

#include <new>

#include "Runtime/Animator/Kinemo/KinemoArrays.h"

namespace kinemo
{
AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount, memory::Allocator& allocator)
{
    AnimationSet* set = allocator.Construct<AnimationSet>();
    if (set == nullptr)
        return nullptr;
    // The counts are stored before any array exists because DestroyAnimationSet takes its loop
    // bounds from them.
    set->m_LayerCount = layerCount;
    set->m_ClipCount = clipCount;
    set->m_ParameterCount = parameterCount;
    set->m_ClipEntries = AllocateZeroedArray<AnimationSetClip>(clipCount, allocator);
    for (uint32_t j = 0; set->m_ClipEntries != nullptr && j < clipCount; ++j)
        new (set->m_ClipEntries + j) AnimationSetClip();
    set->m_ParameterTable = AllocateZeroedArray<int32_t>(parameterCount, allocator);
    // Zero would be a valid float value index, so the zeroed table is overwritten with -1 for
    // "none".
    for (uint32_t i = 0; set->m_ParameterTable != nullptr && i < parameterCount; ++i)
        set->m_ParameterTable[i] = -1;
    set->m_LayerMasks = AllocateZeroedArray<ValueArrayMask*>(layerCount, allocator);
    // A null array counts as a failure only if entries were asked for; a set with parameterCount 0
    // may keep a null table.
    if ((clipCount != 0 && set->m_ClipEntries == nullptr) || (parameterCount != 0 && set->m_ParameterTable == nullptr) ||
        (layerCount != 0 && set->m_LayerMasks == nullptr))
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    // Masks and index maps go first, since the arrays freed below hold the only pointers to them
    // here. The clips and their object tables are left alone.
    for (uint32_t i = 0; set->m_LayerMasks != nullptr && i < set->m_LayerCount; ++i)
        DestroyValueArrayMask(set->m_LayerMasks[i], allocator);
    for (uint32_t j = 0; set->m_ClipEntries != nullptr && j < set->m_ClipCount; ++j)
        for (int16_t* map : set->m_ClipEntries[j].m_IndexMaps)
            DeallocateIfSet(map, allocator);
    DeallocateIfSet(set->m_ClipEntries, allocator);
    DeallocateIfSet(set->m_ParameterTable, allocator);
    DeallocateIfSet(set->m_LayerMasks, allocator);
    DestroyValueArrayConstant(set->m_ValueConstant, allocator);
    allocator.Deallocate(set);
}
}
