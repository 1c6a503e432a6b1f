#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Kinemo/Clip.h"
#include "Runtime/Objects/ClassIDs.h"

// The merge of the bindings of a controller's clips into distinct ones: two bindings are one when
// they name the same target, a rotation as quaternion and as Euler angles counting as one.
namespace setmerge
{
constexpr uint32_t kPositionAttribute = 1, kRotationAttribute = 2, kScaleAttribute = 3, kEulerAttribute = 4;
constexpr uint32_t kNoValueKind = 10;

enum BindingState
{
    kStateNew = 0,
    kStateConstant = 2,
    kStateAnimated = 3,
};

inline bool IsRotation(uint32_t attribute)
{
    return attribute == kRotationAttribute || attribute == kEulerAttribute;
}
// Euler rotations sort and merge with quaternion rotations.
inline uint32_t RotationMergedAttribute(uint32_t attribute)
{
    return attribute == kEulerAttribute ? kRotationAttribute : attribute;
}
inline bool IsTransformBinding(const GenericBinding& binding)
{
    return binding.classID == kClassIDTransform;
}

struct BindingHash
{
    size_t operator()(const GenericBinding& binding) const
    {
        const uint32_t attributeKey = IsRotation(binding.attribute) ? 0x20002u : binding.attribute * 65537u;
        return uint32_t(binding.path ^ attributeKey);
    }
};

struct SameBinding
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const
    {
        const bool rotations = IsRotation(a.attribute) && IsRotation(b.attribute);
        return a.path == b.path && a.script.GetInstanceID() == b.script.GetInstanceID() && a.classID == b.classID &&
               a.isPPtrCurve == b.isPPtrCurve && (rotations || a.attribute == b.attribute) &&
               (rotations || a.customType == b.customType);
    }
};

struct MergedBinding
{
    GenericBinding binding;
    int state = kStateNew;
    uint32_t kind = kNoValueKind;
    int32_t slot = -1;
    float constants[4] = {};
};

// The dense hash map's empty key: no stored binding has these values.
inline GenericBinding EmptyBindingKey()
{
    GenericBinding key;
    key.path = 0xFFFFFFFF;
    key.attribute = 0xFFFFFFFF;
    key.classID = 0xFFFF;
    key.customType = 0xFF;
    key.isPPtrCurve = 0xFF; // real bindings hold 0 or 1
    return key;
}

// The clip's curves that lie in its constant part start here.
inline uint32_t FirstConstantCurve(const kinemo::Clip& curves)
{
    return curves.m_StreamedClip.curveCount + uint32_t(curves.m_DenseClip.m_CurveCount);
}

// Adds one clip's bindings (curves: its muscle clip's curve data, or null) to the distinct ones: a
// transform binding stays constant while every clip holds it in its constant part with the same
// values; anything else is animated. Map: GenericBinding -> index into merged, with the hash and
// identity above.
template<class Map>
void MergeClipBindings(const dynamic_array<GenericBinding>& bindings, const kinemo::Clip* curves, Map& map, std::vector<MergedBinding>& merged)
{
    const uint32_t firstConstant = curves == nullptr ? UINT32_MAX : FirstConstantCurve(*curves);
    uint32_t c = 0;
    for (const GenericBinding& binding : bindings)
    {
        auto [found, inserted] = map.insert({binding, uint32_t(merged.size())});
        if (inserted)
            merged.push_back(MergedBinding{binding});
        MergedBinding& entry = merged[found->second];
        const uint32_t count = CountBindingCurves(binding);
        const uint32_t constantIndex = c - std::min(c, firstConstant);
        const bool constantHere = IsTransformBinding(binding) && c >= firstConstant &&
                                  !curves->m_ConstantClip.data.IsNull() && constantIndex + count <= curves->m_ConstantClip.dataSize;
        if (!constantHere)
            entry.state = kStateAnimated;
        else
        {
            const float* values = curves->m_ConstantClip.data.Get() + constantIndex;
            if (entry.state == kStateNew)
            {
                entry.state = kStateConstant;
                std::memcpy(entry.constants, values, count * sizeof(float));
            }
            else if (entry.state == kStateConstant && std::memcmp(entry.constants, values, count * sizeof(float)) != 0)
                entry.state = kStateAnimated;
        }
        c += count;
    }
}
}
