/*
 * Matches an animator's value array to the transforms its paths name, then copies values between
 * the two. Bind looks each path hash up below the root and stores one entry per match, which
 * ReadValues, WriteValues and Forget later walk. LeaveOutConstantsTheSceneHolds shortens that
 * list, so it has to follow a Bind made with the same binding set. Entries hold plain transform
 * pointers, so Forget must be called before a bound transform is destroyed.
 * SkeletonPoseHoldsEveryConstant uses no entries and compares the constants with the avatar's
 * stored pose.
 */
#include "Runtime/Animator/AnimatorTransformBindings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimationSetMerge.h"
#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Searches with an unfinalised CRC state, so each level extends its parent's path by one name
// instead of hashing the whole path again. CrcFinalize is applied only for the comparison; the raw
// state is what the recursion passes on.
Transform* FindBelowByPathHash(Transform& transform, uint32_t registerState, uint32_t pathHash)
{
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        const uint32_t childState = kinemo::ContinuePathHash(registerState, '/', child.GetGameObject().GetName());
        if (CrcFinalize(childState) == pathHash)
            return &child;
    }
    // Reached only when no direct child matched. Each same-named child is tried in turn, so with
    // two children named "Arm" of which only the second has a "Hand", "Arm" resolves to the first
    // and "Arm/Hand" to the one below the second.
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        const uint32_t childState = kinemo::ContinuePathHash(registerState, '/', child.GetGameObject().GetName());
        if (Transform* found = FindBelowByPathHash(child, childState, pathHash))
            return found;
    }
    return nullptr;
}

// The transform binding of the set that a value of the set's value array stands for; -1 for none.
int64_t FindTransformBindingIndex(const AnimationSetBindings& set, uint32_t path, uint32_t valueType)
{
    for (uint64_t i = 0; i < set.transformCount; ++i)
    {
        const TransformBinding& binding = set.transformBindings[i];
        // Every attribute other than position and scale counts as a rotation, so an Euler binding
        // also matches the quaternion value of its path.
        const uint32_t type = binding.attribute == setmerge::kPositionAttribute ? kinemo::kPositionValueType
                              : binding.attribute == setmerge::kScaleAttribute  ? kinemo::kScaleValueType
                                                                                : kinemo::kQuaternionValueType;
        if (binding.path == path && type == valueType)
            return int64_t(i);
    }
    return -1;
}

// Whether the current channel values (x, y, z and, for a rotation, w) are the binding's constant.
// Euler constants count as different: the scene holds a quaternion, and keeping a binding is
// always right.
bool HoldsConstant(uint32_t attribute, const float* current, const float* constant)
{
    if (attribute != setmerge::kPositionAttribute && attribute != setmerge::kScaleAttribute && attribute != setmerge::kRotationAttribute)
        return false;
    const int components = attribute == setmerge::kRotationAttribute ? 4 : 3;
    // Components are compared one by one, so a quaternion and its negation count as different
    // although they are the same rotation. That only keeps a binding that could have been left
    // out.
    for (int k = 0; k < components; ++k)
        if (std::fabs(current[k] - constant[k]) > 0.00001f)
            return false;
    return true;
}

bool SceneHoldsConstant(const Transform& transform, uint32_t attribute, const float* constant)
{
    // For a rotation the vector read here goes unused, and for a vector the fourth component below
    // is never compared, because HoldsConstant looks at only three.
    const Vector3f v = attribute == setmerge::kScaleAttribute ? transform.GetLocalScale() : transform.GetLocalPosition();
    const Quaternionf q = transform.GetLocalRotation();
    const bool rotation = attribute == setmerge::kRotationAttribute;
    const float current[4] = { rotation ? q.x : v.x, rotation ? q.y : v.y, rotation ? q.z : v.z, q.w };
    return HoldsConstant(attribute, current, constant);
}

bool PoseHoldsConstant(const kinemo::math::xform& x, uint32_t attribute, const float* constant)
{
    const kinemo::math::float3& v = attribute == setmerge::kScaleAttribute ? x.s : x.t;
    const bool rotation = attribute == setmerge::kRotationAttribute;
    const float current[4] = { rotation ? x.q.x : v.x, rotation ? x.q.y : v.y, rotation ? x.q.z : v.z, x.q.w };
    return HoldsConstant(attribute, current, constant);
}

// Calls visit(binding index, constant values) for each constant transform binding of the set
// whose constants the set holds, in order.
template<class Visit>
void ForEachConstantBinding(const AnimationSetBindings& set, Visit&& visit)
{
    // Constants are packed without gaps, so a binding's offset is the sum of the sizes before it.
    // Position, rotation and scale start at 0, 3 and 7 and need 10 floats; with a constantCount of
    // 9 the walk ends before the scale.
    uint64_t consumed = 0;
    for (uint64_t i = set.animatedTransformCount; i < set.transformCount; ++i)
    {
        const uint64_t components = set.transformBindings[i].attribute == setmerge::kRotationAttribute ? 4 : 3;
        if (consumed + components > set.constantCount)
            return;
        visit(i, set.constantValues + consumed);
        consumed += components;
    }
}

bool IsTransformValueType(uint32_t type)
{
    return type == kinemo::kPositionValueType || type == kinemo::kQuaternionValueType || type == kinemo::kScaleValueType;
}
}

Transform* AnimatorTransformBindings::FindTransformByPathHash(Transform& root, uint32_t pathHash)
{
    // The root has an empty path, which the descent can never produce because it always appends a
    // child's name first.
    if (pathHash == kinemo::NameHash(""))
        return &root;
    return FindBelowByPathHash(root, CrcInit(), pathHash);
}

// Starts from an empty list each time, so binding again after a hierarchy change leaves no stale
// pointers. Without a set every entry gets binding index -1, which exempts it from
// LeaveOutConstantsTheSceneHolds.
void AnimatorTransformBindings::Bind(Transform& root, const kinemo::ValueArrayConstant& values, const std::vector<Transform*>& excluded,
                                     const AnimationSetBindings* set)
{
    m_Entries.clear();
    for (uint32_t v = 0; v < values.m_Count; ++v)
    {
        const kinemo::ValueConstant& value = values.m_ValueArray[v];
        if (!IsTransformValueType(value.m_Type))
            continue;
        Transform* transform = FindTransformByPathHash(root, value.m_ID);
        if (transform != nullptr && std::find(excluded.begin(), excluded.end(), transform) == excluded.end())
            m_Entries.push_back({ transform, value.m_Type, value.m_Index, transform == &root,
                                  set != nullptr ? FindTransformBindingIndex(*set, value.m_ID, value.m_Type) : -1 });
    }
}

bool AnimatorTransformBindings::LeaveOutConstantsTheSceneHolds(const AnimationSetBindings& set)
{
    // Indexed by binding rather than by entry, so the walk below finds a constant's transform
    // directly. Null means that no entry stands for the binding.
    std::vector<Transform*> bound(size_t(set.transformCount), nullptr);
    for (Entry& entry : m_Entries)
        if (entry.bindingIndex >= 0)
            bound[size_t(entry.bindingIndex)] = entry.transform;
    // One past the last constant binding that still has to be written. Only a trailing run can go,
    // so a matching constant before a differing one stays: with 4 animated bindings and constants
    // at 4, 5 and 6, of which only 5 differs, kept becomes 6, entry 6 is dropped, entry 4 stays
    // and the result is false.
    uint64_t kept = set.animatedTransformCount;
    ForEachConstantBinding(set, [&](uint64_t i, const float* constant) {
        if (bound[i] != nullptr && !SceneHoldsConstant(*bound[i], set.transformBindings[i].attribute, constant))
            kept = i + 1;
    });
    // The comparison is signed so that entries with index -1 stay; as an unsigned number -1 would
    // exceed any kept and they would be erased.
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) { return entry.bindingIndex >= int64_t(kept); }),
                    m_Entries.end());
    return kept == set.animatedTransformCount;
}

bool AnimatorTransformBindings::SkeletonPoseHoldsEveryConstant(const AnimationSetBindings& set, const kinemo::AvatarConstant& avatar)
{
    const kinemo::skeleton::SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get();
    if (avatar.m_AvatarSkeleton.IsNull() || pose == nullptr)
        return false;
    bool holds = true;
    ForEachConstantBinding(set, [&](uint64_t i, const float* constant) {
        const TransformBinding& binding = set.transformBindings[i];
        const int32_t node = kinemo::skeleton::FindSkeletonNodeIndex(*avatar.m_AvatarSkeleton, binding.path);
        // A path that is no skeleton node, or whose node lies beyond the pose, has nothing to
        // compare and does not affect the result. A set without constants therefore gives true
        // once skeleton and pose exist.
        if (node >= 0 && uint32_t(node) < pose->m_Count && !PoseHoldsConstant(pose->m_X[node], binding.attribute, constant))
            holds = false;
    });
    return holds;
}

void AnimatorTransformBindings::Forget(const Object* object)
{
    // Compares addresses only and never reads through the pointer. One transform can have several
    // entries, for position, rotation and scale, and all of them go.
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) { return entry.transform == object; }),
                    m_Entries.end());
}

void AnimatorTransformBindings::ReadValues(kinemo::ValueArray& values) const
{
    for (const Entry& entry : m_Entries)
    {
        // The index comes from the constant, the array from the caller, so each group checks its
        // own count. Slots that no entry covers keep what the array already held.
        if (entry.type == kinemo::kPositionValueType && entry.index < values.m_PositionCount)
        {
            const Vector3f p = entry.transform->GetLocalPosition();
            values.m_PositionValues[entry.index] = kinemo::math::float3(p.x, p.y, p.z);
        }
        else if (entry.type == kinemo::kQuaternionValueType && entry.index < values.m_QuaternionCount)
        {
            const Quaternionf q = entry.transform->GetLocalRotation();
            values.m_QuaternionValues[entry.index] = kinemo::math::float4(q.x, q.y, q.z, q.w);
        }
        else if (entry.type == kinemo::kScaleValueType && entry.index < values.m_ScaleCount)
        {
            const Vector3f s = entry.transform->GetLocalScale();
            values.m_ScaleValues[entry.index] = kinemo::math::float3(s.x, s.y, s.z);
        }
    }
}

void AnimatorTransformBindings::WriteValues(const kinemo::ValueArray& values, const kinemo::ValueArrayMask& mask, WriteScope scope) const
{
    for (const Entry& entry : m_Entries)
    {
        // kBelowRoot and kRoot split the entries between them without overlap, while kRootScale is
        // the part of kRoot that holds the scale. Writing both root scopes would set the root's
        // scale twice.
        const bool inScope = scope == WriteScope::kBelowRoot   ? !entry.root
                             : scope == WriteScope::kRootScale ? entry.root && entry.type == kinemo::kScaleValueType
                                                               : entry.root;
        if (!inScope)
            continue;
        // A zero in the mask leaves the transform's present value alone. The bounds check comes
        // first because the mask is read with the same index.
        if (entry.type == kinemo::kPositionValueType && entry.index < values.m_PositionCount && mask.m_PositionValues[entry.index] != 0)
        {
            const kinemo::math::float3& p = values.m_PositionValues[entry.index];
            entry.transform->SetLocalPosition(Vector3f(p.x, p.y, p.z));
        }
        else if (entry.type == kinemo::kQuaternionValueType && entry.index < values.m_QuaternionCount && mask.m_QuaternionValues[entry.index] != 0)
        {
            const kinemo::math::float4& q = values.m_QuaternionValues[entry.index];
            entry.transform->SetLocalRotation(Quaternionf(q.x, q.y, q.z, q.w));
        }
        else if (entry.type == kinemo::kScaleValueType && entry.index < values.m_ScaleCount && mask.m_ScaleValues[entry.index] != 0)
        {
            const kinemo::math::float3& s = values.m_ScaleValues[entry.index];
            entry.transform->SetLocalScale(Vector3f(s.x, s.y, s.z));
        }
    }
}
