#pragma once
// Muscle clips whose curves are dense rows at one frame a second, with the slots that name them.
#include <vector>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemotest
{
// One curve per listed slot, curve i for slots[i], frame f's value rows[f][i]; the deltas hold
// the first and last rows.
inline kinemo::ClipMuscleConstant* MakeDenseMuscleClip(kinemo::memory::ChainedAllocator& arena, const std::vector<int32_t>& slots,
                                                       const std::vector<std::vector<float>>& rows)
{
    ClipCurves curves;
    curves.denseFrames = int32_t(rows.size());
    curves.denseCurves = uint32_t(slots.size());
    curves.sampleRate = 1.0f;
    for (const std::vector<float>& row : rows)
        curves.denseSamples.insert(curves.denseSamples.end(), row.begin(), row.end());
    auto* clip = arena.Construct<kinemo::ClipMuscleConstant>();
    clip->m_Clip = MakeClip(arena, curves);
    clip->m_StopTime = float(rows.size() - 1);
    std::vector<kinemo::ValueDelta> deltas;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        clip->m_IndexArray[slots[i]] = int32_t(i);
        deltas.push_back({rows.front()[i], rows.back()[i]});
    }
    CopyToArena(arena, deltas, clip->m_ValueArrayDeltaCount, clip->m_ValueArrayDelta);
    return clip;
}

// Seven values of a transform in slot order: translation, then rotation.
inline std::vector<float> XformRow(const kinemo::math::xform& x)
{
    return {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w};
}

inline kinemo::math::xform Xform(kinemo::math::float3 t, kinemo::math::float4 q = kinemo::math::float4(0, 0, 0, 1))
{
    kinemo::math::xform x;
    x.t = t;
    x.q = kinemo::math::Normalize(q);
    return x;
}
}
