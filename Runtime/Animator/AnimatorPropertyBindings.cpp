/*
 * Resolves an animation set's float and reference bindings to properties of scene objects, then
 * copies values between those properties and a ValueArray. The index is the only link between the
 * two: entry i of a group belongs to value slot i, so an entry that cannot be bound stays in place
 * as a blank and is skipped. The two ways of binding differ only in how a path finds its
 * transform. Binding must come before reading or writing, and a destroyed target must be forgotten
 * before the next of either.
 */
#include "Runtime/Animator/AnimatorPropertyBindings.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorTransformBindings.h"
#include "Runtime/Animator/AvatarBoneBindings.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// The post-load notification an object gets once a run of written values on it ends.
constexpr int kAnimatedValuesLoadMode = 16;

using BindFunction = int32_t (AnimationBindingCache::*)(const GenericBinding&, Transform&, BoundProperty&);

// Each binding resolves on the transform findTarget gives for its path, when there is one.
template<class FindTarget>
void BindGroup(const GenericBinding* bindings, uint64_t count, BindFunction bind, FindTarget&& findTarget, std::vector<BoundProperty>& out)
{
    AnimationBindingCache* cache = AnimationBindingCache::Get();
    // Sized before the cache is tested, so the group has one entry per binding even when nothing
    // can be resolved. It also drops whatever an earlier bind left.
    out.assign(size_t(count), BoundProperty {});
    // The reset after a failed bind makes sure that nothing half filled stays behind in the entry.
    for (uint64_t i = 0; i < count && cache != nullptr; ++i)
        if (Transform* transform = findTarget(bindings[i].path))
            if ((cache->*bind)(bindings[i], *transform, out[i]) == kUnboundValueType)
                out[i] = BoundProperty {};
}

// Writes value i of each bound property through write, notifying each object once its run of
// changes ends.
template<class Write>
void WriteGroup(const std::vector<BoundProperty>& group, uint32_t valueCount, Write&& write)
{
    // The object whose run is still open. It is notified when a write to another object succeeds,
    // or after the loop. Successful writes to targets A, A, B, A notify A, B and A again, so an
    // object can be notified more than once per call.
    Object* pending = nullptr;
    for (size_t i = 0; i < group.size() && i < valueCount; ++i)
    {
        const BoundProperty& bound = group[i];
        // A write that returns false neither opens nor ends a run, so an object with no successful
        // write gets no notification.
        if (bound.bindType == kUnbound || !write(bound, i) || bound.targetObject == pending)
            continue;
        if (pending != nullptr)
            pending->OnPostLoad(kAnimatedValuesLoadMode);
        pending = bound.targetObject;
    }
    if (pending != nullptr)
        pending->OnPostLoad(kAnimatedValuesLoadMode);
}
}

void AnimatorPropertyBindings::Bind(Transform& root, const AnimationSetBindings& set)
{
    const auto byPath = [&root](uint32_t path) { return AnimatorTransformBindings::FindTransformByPathHash(root, path); };
    BindGroup(set.floatBindings, set.floatCount, &AnimationBindingCache::BindCurve, byPath, m_Floats);
    BindGroup(set.referenceBindings, set.referenceCount, &AnimationBindingCache::BindReferenceCurve, byPath, m_References);
}

void AnimatorPropertyBindings::BindToSkeletonNodes(Transform& root, const AnimationSetBindings& set, const kinemo::AvatarConstant& avatar)
{
    // Looked up once and used for both groups; the list is indexed by skeleton node.
    const std::vector<Transform*> nodeTransforms = AvatarBoneBindings::FindTransformsByNodeName(root, avatar);
    const auto byNode = [&](uint32_t path) -> Transform* {
        // A missing skeleton gives -1, the same as a path that is no node, so both cases end as an
        // unbound entry.
        const int32_t node = avatar.m_AvatarSkeleton.IsNull() ? -1 : kinemo::skeleton::FindSkeletonNodeIndex(*avatar.m_AvatarSkeleton, path);
        return node >= 0 && size_t(node) < nodeTransforms.size() ? nodeTransforms[size_t(node)] : nullptr;
    };
    BindGroup(set.floatBindings, set.floatCount, &AnimationBindingCache::BindCurve, byNode, m_Floats);
    BindGroup(set.referenceBindings, set.referenceCount, &AnimationBindingCache::BindReferenceCurve, byNode, m_References);
}

void AnimatorPropertyBindings::Clear()
{
    m_Floats.clear();
    m_References.clear();
}

void AnimatorPropertyBindings::ReadValues(kinemo::ValueArray& values) const
{
    // The shorter length ends the loop, and the slot of an unbound entry keeps the value it
    // already had in the array.
    for (size_t i = 0; i < m_Floats.size() && i < values.m_FloatCount; ++i)
        if (m_Floats[i].bindType != kUnbound)
            values.m_FloatValues[i] = AnimationBindingCache::GetBoundFloat(m_Floats[i]);
    for (size_t i = 0; i < m_References.size() && i < values.m_IntCount; ++i)
        if (m_References[i].bindType != kUnbound)
            values.m_IntValues[i] = AnimationBindingCache::GetBoundReference(m_References[i]);
}

void AnimatorPropertyBindings::WriteFloatValues(const kinemo::ValueArray& values) const
{
    WriteGroup(m_Floats, values.m_FloatCount,
               [&](const BoundProperty& bound, size_t i) { return AnimationBindingCache::SetBoundFloat(bound, values.m_FloatValues[i]); });
}

void AnimatorPropertyBindings::WriteReferenceValues(const kinemo::ValueArray& values) const
{
    WriteGroup(m_References, values.m_IntCount,
               [&](const BoundProperty& bound, size_t i) { return AnimationBindingCache::SetBoundReference(bound, values.m_IntValues[i]); });
}

void AnimatorPropertyBindings::CollectMaterialRenderers(std::vector<InstanceID>& renderers) const
{
    const AnimationBindingCache* cache = AnimationBindingCache::Get();
    // Stays null when there is no cache or no such binding. The null test in the loop is needed
    // because a property without a custom binding would otherwise match it.
    const IAnimationBinding* materialProperty = cache != nullptr ? cache->GetCustomBinding(kRendererMaterialPropertyBinding) : nullptr;
    // Only repeats within a run are dropped, and the list is appended to, not cleared: material
    // targets 5, 5, 7, 5 add 5, 7, 5. A non-material binding in between does not end a run.
    InstanceID previous = 0;
    for (const BoundProperty& bound : m_Floats)
    {
        const bool material = bound.bindType == kBindMaterialFloat || bound.bindType == kBindMaterialVectorComponent ||
                              bound.bindType == kBindMaterialScaleOffsetComponent ||
                              (materialProperty != nullptr && bound.customBinding == materialProperty);
        if (!material || bound.targetObject == nullptr || bound.targetObject->GetInstanceID() == previous)
            continue;
        previous = bound.targetObject->GetInstanceID();
        renderers.push_back(previous);
    }
}

void AnimatorPropertyBindings::Forget(const Object* object)
{
    // The object is only compared by address and never read. Entries are blanked rather than
    // erased, because erasing one would shift the later entries onto the wrong value slots.
    for (std::vector<BoundProperty>* group : { &m_Floats, &m_References })
        for (BoundProperty& bound : *group)
            if (bound.targetObject == object)
                bound = BoundProperty {};
}
