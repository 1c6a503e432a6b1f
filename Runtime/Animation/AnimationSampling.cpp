// The per-frame update of an Animation: advancing its states, then sampling their curves,
// blending them by weight and layer, adding the additive states and writing the results through
// the bound curves.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationScratch.h"
#include "Runtime/Core/Math/EulerAngles.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kMinimumRotationLength = 0.00001f;
// Transform change bit telling physics the change came from animation.
constexpr uint32_t kAnimatedPhysicsChangeBit = 0x20;
// The post-load mode of objects whose fields animation wrote directly.
constexpr int kAnimationWriteLoadMode = 16;

// Which clip curve array a curve slot points into.
enum class CurveKind
{
    kRotation,
    kEuler,
    kPosition,
    kScale,
    kFloat,
};

// Whether a bound curve of this bind type reads a curve of this kind; unbound entries take any.
bool CurveFitsBindType(CurveKind kind, int32_t bindType)
{
    // The blend code casts a slot's untyped pointer according to the bind type alone, so a curve
    // with another value type must be turned away here. Unbound entries can take any curve because
    // the blends pass over them.
    switch (bindType)
    {
    case kUnbound:
        return true;
    case kBindLocalPosition:
        return kind == CurveKind::kPosition;
    case kBindLocalRotation:
        return kind == CurveKind::kRotation;
    case kBindLocalScale:
        return kind == CurveKind::kScale;
    case kBindLocalEuler:
        return kind == CurveKind::kEuler;
    default:
        return kind == CurveKind::kFloat;
    }
}

// Calls visit(curve record, identity, kind) for every curve of the clip in binding order:
// rotation, Euler, position, scale, float. The identity hash is cached in the curve record.
template<class Visit>
void ForEachClipCurve(AnimationClip& clip, Visit visit)
{
    // BindStates walks the clips twice, once to collect identities and once to look them up, and
    // both walks must build them alike, which is why they share this function. The lambda is
    // generic because the curve arrays differ in value type.
    auto transformCurves = [&](auto& curves, const char* attribute, CurveKind kind) {
        for (auto& record : curves)
        {
            AnimationCurveID id(record.path.c_str(), kClassIDTransform, attribute, nullptr, record.bindingHash);
            // Storing the hash lets the next walk hand it back to the constructor, and is the
            // reason the clip is not const.
            record.bindingHash = id.hash;
            visit(record.curve, id, kind);
        }
    };
    transformCurves(clip.GetRotationCurves(), "m_LocalRotation", CurveKind::kRotation);
    transformCurves(clip.GetEulerCurves(), "m_LocalEuler", CurveKind::kEuler);
    transformCurves(clip.GetPositionCurves(), "m_LocalPosition", CurveKind::kPosition);
    transformCurves(clip.GetScaleCurves(), "m_LocalScale", CurveKind::kScale);
    for (FloatCurve& record : clip.GetFloatCurves())
    {
        AnimationCurveID id(record.path.c_str(), record.classID, record.attribute.c_str(), record.script.Get(), record.bindingHash);
        record.bindingHash = id.hash;
        visit(record.curve, id, CurveKind::kFloat);
    }
}

// The weight must be above the minimum, not equal to it. This test and the next differ only in
// blend mode, so a state joins the weighted blend or the additive pass, never both.
bool IsBlendCandidate(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kMinimumBlendWeight && state.GetBlendMode() == kBlendModeBlend;
}

bool IsAdditiveCandidate(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kMinimumBlendWeight &&
           state.GetBlendMode() == kBlendModeAdditive;
}

Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    // A sum of opposing rotations can come out close to zero, where dividing by the length would
    // only magnify rounding noise.
    const float length = Magnitude(q);
    return length < kMinimumRotationLength ? Quaternionf::Identity() : q * (1.0f / length);
}

Quaternionf EulerDegreesToQuaternion(const Vector3f& degrees)
{
    return EulerToQuaternion(degrees * kDegreesToRadians, kOrderZXY);
}

// The rotation value of a curve slot at a time: quaternion curves as they are, Euler curves
// converted.
Quaternionf EvaluateRotation(const void* curve, int32_t bindType, float time)
{
    // Angles are converted before any blending, so states are mixed as rotations: averaging 350
    // and 10 degrees as plain numbers would give 180, not 0.
    if (bindType == kBindLocalEuler)
        return EulerDegreesToQuaternion(static_cast<const AnimationCurveTpl<Vector3f>*>(curve)->EvaluateClamp(time));
    return static_cast<const AnimationCurveTpl<Quaternionf>*>(curve)->EvaluateClamp(time);
}

Quaternionf FirstKeyRotation(const void* curve, int32_t bindType)
{
    // Reads key 0 without a check of its own; BindStates puts only curves that pass IsValid into
    // slots.
    if (bindType == kBindLocalEuler)
        return EulerDegreesToQuaternion(static_cast<const AnimationCurveTpl<Vector3f>*>(curve)->GetKey(0).value);
    return static_cast<const AnimationCurveTpl<Quaternionf>*>(curve)->GetKey(0).value;
}

// Layer weighting of the states that animate one property. states are in sorted order (higher
// layers first); weights[k] is the input weight of state k when it contributes, else 0. Each
// layer's group takes the weight the higher layers left, all of it when its weights sum to 1 or
// more; the results are normalised to sum to 1 (all 0 when nothing is left).
void ApplyLayerWeights(AnimationState* const* states, float* weights, size_t count)
{
    AnimationScratch<int> groupOf(count);
    AnimationScratch<float> groupSum(count);
    if (groupOf.Data() == nullptr || groupSum.Data() == nullptr)
    {
        std::fill(weights, weights + count, 0.0f);
        return;
    }
    int groups = 0;
    int groupLayer = 0;
    for (size_t k = 0; k < count; ++k)
    {
        // States marked -1 open no group, so a layer in which nothing contributes takes no weight
        // from the layers below.
        groupOf[k] = -1;
        if (weights[k] == 0.0f)
            continue;
        // Only the latest group is compared, which is why the states must be sorted by layer: a
        // layer split in two would be treated as two layers.
        if (groups == 0 || states[k]->GetLayer() != groupLayer)
        {
            groupLayer = states[k]->GetLayer();
            groupSum[groups++] = 0.0f;
        }
        groupOf[k] = groups - 1;
        groupSum[groups - 1] += weights[k];
    }
    float remaining = 1.0f;
    for (int g = 0; g < groups; ++g)
    {
        const float sum = groupSum[g];
        // Take two states of 0.25 on layer 1 and one of 1 on layer 0. Layer 1 sums to 0.5 and
        // keeps factor 1, which leaves 0.5; layer 0 gets factor 0.5. The weights become 0.25, 0.25
        // and 0.5.
        groupSum[g] = remaining / std::max(sum, 1.0f);
        remaining = remaining - sum * remaining;
        // A sum above 1 drives the rest negative, as 1 - 2 * 1 = -1 for a sum of 2; lower layers
        // then get nothing. The negated test catches NaN too.
        if (!(remaining > 0.0f))
            remaining = 0.0f;
    }
    float total = 0.0f;
    for (size_t k = 0; k < count; ++k)
    {
        if (groupOf[k] >= 0)
            weights[k] *= groupSum[groupOf[k]];
        total += weights[k];
    }
    // A lone state of weight 0.25 ends up at 1, so a property takes its full value even while the
    // only state driving it is still fading. The threshold avoids dividing by a total near 0.
    for (size_t k = 0; k < count; ++k)
        weights[k] = total > kMinimumBlendWeight ? weights[k] / total : 0.0f;
}

// Blends one bound curve over the states that take part (weights[k] > minimum, or every state
// with a slot when allSlots is set) and writes the result. Answers whether anything was written.
bool BlendBoundCurve(const BoundCurve& bound, size_t boundIndex, AnimationState* const* states, const float* weights, size_t count,
                     float minimumWeight)
{
    const int32_t bindType = bound.property.bindType;
    bool any = false;
    switch (bindType)
    {
    case kBindLocalPosition:
    case kBindLocalScale:
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        for (size_t k = 0; k < count; ++k)
        {
            const void* curve = states[k]->GetCurve(boundIndex);
            // A null slot means the state does not animate this property. The comparison is
            // strict, so the fast path's minimum of -1 lets a weight of 0 take part.
            if (curve == nullptr || !(weights[k] > minimumWeight))
                continue;
            sum = sum + static_cast<const AnimationCurveTpl<Vector3f>*>(curve)->EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
            any = true;
        }
        // With no contributor the property keeps its present value; writing the empty sum would
        // move it to zero.
        if (!any)
            return false;
        auto& transform = *static_cast<Transform*>(bound.property.targetObject);
        if (bindType == kBindLocalPosition)
            transform.SetLocalPosition(sum);
        else
            transform.SetLocalScale(sum);
        return true;
    }
    case kBindLocalRotation:
    case kBindLocalEuler:
    {
        // Starts from all zeros, not identity, which would add a share of its own. The first dot
        // product is then 0 and the first value keeps its sign.
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (size_t k = 0; k < count; ++k)
        {
            const void* curve = states[k]->GetCurve(boundIndex);
            if (curve == nullptr || !(weights[k] > minimumWeight))
                continue;
            const Quaternionf value = EvaluateRotation(curve, bindType, states[k]->GetWrappedTime());
            // A quaternion and its negative are the same rotation. Flipping a value that points
            // away from the sum stops two nearly equal rotations from cancelling out.
            const float sign = Dot(sum, value) < 0.0f ? -1.0f : 1.0f;
            sum = sum + value * (sign * weights[k]);
            any = true;
        }
        if (any)
            static_cast<Transform*>(bound.property.targetObject)->SetLocalRotation(NormalizedOrIdentity(sum));
        return any;
    }
    default:
    {
        float sum = 0.0f;
        for (size_t k = 0; k < count; ++k)
        {
            const void* curve = states[k]->GetCurve(boundIndex);
            if (curve == nullptr || !(weights[k] > minimumWeight))
                continue;
            sum += static_cast<const AnimationCurve*>(curve)->EvaluateClamp(states[k]->GetWrappedTime()) * weights[k];
            any = true;
        }
        if (any)
            WriteLegacyCurveValue(bound, sum);
        return any;
    }
    }
}

// Objects whose fields were written straight get their post-load once per run of bound curves
// with the same target.
class FieldWriteNotifier
{
public:
    void Wrote(const BoundCurve& bound)
    {
        // Only direct field writes need the post-load call; curves with other bind types leave the
        // pending object as it is.
        if (bound.property.bindType != kBindFloat && bound.property.bindType != kBindBool)
            return;
        // For targets A, A, B the call for A comes when B is reached, and the one for B from the
        // destructor. The notifier must therefore outlive the whole loop over the bound curves.
        if (m_Pending != nullptr && m_Pending != bound.property.targetObject)
            m_Pending->OnPostLoad(kAnimationWriteLoadMode);
        m_Pending = bound.property.targetObject;
    }
    ~FieldWriteNotifier()
    {
        if (m_Pending != nullptr)
            m_Pending->OnPostLoad(kAnimationWriteLoadMode);
    }

private:
    Object* m_Pending = nullptr;
};
}

// Advances the states, starts queued ones that are due, then samples at most once. The queue comes
// after the advance so that it sees this frame's times, and what it starts is part of the same
// sample. States on the final list are prepared just before the sample and restored right after
// it.
void Animation::UpdateAnimation(double time)
{
    bool needsSample = false;
    AnimationScratch<AnimationState*> finalSamples(m_States.size());
    size_t finalCount = 0;
    // By index: event handlers may add states (at the end) while states advance.
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        // A state marked for deletion is kept off the final list because it is deleted further
        // down, which would leave a dangling pointer. The size check is needed because handlers
        // may add states after the list was sized.
        if (state->IsEnabled() && state->UpdateAnimationState(time, *this) && !state->IsMarkedForDeletion() &&
            finalCount < finalSamples.Size() && finalSamples.Data() != nullptr)
            finalSamples[finalCount++] = state;
        // Asked again after the advance, which may have changed whether the state is enabled and
        // what it weighs.
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > kMinimumBlendWeight)
            needsSample = true;
        // Must come before the delete below, or the bits of a dying state would be lost.
        m_DirtyFlags |= state->TakeDirtyBits();
        if (!state->IsMarkedForDeletion())
        {
            ++i;
            continue;
        }
        delete state;
        m_States.erase(m_States.begin() + i);
        m_DirtyFlags |= kDirtyResort;
        // m_ActiveStates may still hold the freed pointer, and a new state could be given the same
        // address. A count of 0 makes UpdateActiveStates rebuild the masks instead of trusting
        // that match.
        m_ActiveStateCount = 0;
    }
    ProcessQueue(needsSample);
    for (size_t k = 0; k < finalCount; ++k)
        finalSamples[k]->PrepareFinalSample();
    if (finalCount > 0)
        needsSample = true;
    // Without a contributing state nothing is written, so the animated objects keep their values.
    // Dirty flags stay set until a later Sample.
    if (!needsSample)
        return;
    Sample();
    for (size_t k = 0; k < finalCount; ++k)
        finalSamples[k]->RestoreAfterFinalSample();
}

void Animation::Sample()
{
    for (const BoundCurve& bound : m_BoundCurves)
    {
        // Looks each target up by ID and compares it with the stored pointer before anything is
        // written through that pointer. One mismatch releases the whole set, and the loop ends
        // because its array has been released.
        if (GetInstanceIDMap().Find(bound.targetInstanceID) != bound.property.targetObject)
        {
            ReleaseBoundCurves();
            break;
        }
    }
    // Slots must be filled and states sorted before the blends run: these read slots by bound
    // curve index and expect higher layers first.
    if ((m_DirtyFlags & kDirtyRebind) != 0)
        BindStates();
    if ((m_DirtyFlags & kDirtyResort) != 0)
    {
        SortStates();
        m_DirtyFlags &= ~uint32_t(kDirtyResort);
        m_ActiveStateCount = 0;
    }
    if (m_BoundCurves.empty())
        return;
    // When the contributing states do not fit the fixed array, UpdateActiveStates answers false
    // and the general path does the work.
    if (!m_ForceGeneralBlendPath && UpdateActiveStates())
    {
        if (m_ActiveStateCount != 0)
            BlendFastPath();
    }
    else
        BlendGeneralPath();
    // Runs after the weighted blend because it reads the pose back from the transforms and adds to
    // it.
    BlendAdditive();
    const uint32_t changeMask = m_TransformChangeMask | (m_AnimatePhysics ? kAnimatedPhysicsChangeBit : 0);
    // Sent after both blends, so that whoever reacts sees the finished pose.
    for (Transform* transform : m_AffectedTransforms)
        transform->SendTransformChanged(changeMask);
}

void Animation::BindStates()
{
    AnimationCurveIDSet set;
    Transform* root = GetGameObjectPtr() != nullptr ? static_cast<Transform*>(GetGameObject().FindTransformComponent()) : nullptr;
    if (root != nullptr)
    {
        // Gathers the curves of all the clips into one set first, so that every state's slots have
        // the same length and meaning. If one clip animates A and B and another B and C, the slots
        // are A, B, null and null, B, C.
        for (AnimationState* state : m_States)
            if (state->GetClip() != nullptr)
                ForEachClipCurve(*state->GetClip(), [&](auto&, const AnimationCurveID& id, CurveKind) { set.Add(id); });
        BindLegacyCurves(set, *root, m_BoundCurves, m_AffectedTransforms, m_TransformChangeMask);
    }
    else
    {
        m_BoundCurves.clear();
        m_AffectedTransforms.clear();
        m_TransformChangeMask = 0;
    }
    for (AnimationState* state : m_States)
    {
        std::vector<const void*>& slots = state->GetCurves();
        // Clears old pointers too. Slots point into the clip's own curve arrays, so they hold only
        // as long as those arrays stay where they are.
        slots.assign(root != nullptr ? set.Size() : 0, nullptr);
        if (root == nullptr || state->GetClip() == nullptr)
            continue;
        ForEachClipCurve(*state->GetClip(), [&](auto& curve, const AnimationCurveID& id, CurveKind kind) {
            if (!curve.IsValid())
                return;
            // The position in the set doubles as the index into m_BoundCurves, so the two must
            // stay in step.
            const int index = set.Find(id);
            if (index >= 0 && CurveFitsBindType(kind, m_BoundCurves[index].property.bindType))
                slots[index] = &curve;
        });
    }
    // The masks in userData describe the old slots; a count of 0 has them worked out again before
    // the next fast blend.
    m_ActiveStateCount = 0;
    m_DirtyFlags &= ~uint32_t(kDirtyRebind);
}

// Higher layers first; within a layer, names in descending byte order.
void Animation::SortStates()
{
    // ApplyLayerWeights depends on the layer order. The name only settles the order inside a
    // layer.
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName().view() > b->GetName().view();
    });
}

bool Animation::UpdateActiveStates()
{
    int count = 0;
    bool changed = false;
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        AnimationState* state = m_States[i];
        if (!IsBlendCandidate(*state))
            continue;
        // The array may hold stale pointers beyond the current count; they are compared but not
        // followed.
        changed = changed || m_ActiveStates[count] != state;
        m_ActiveStates[count++] = state;
        // Gives up as soon as the array is full and states remain, without looking at whether
        // those would contribute. This also keeps the write above within bounds. The count is
        // cleared because the array has been partly overwritten.
        if (count == kMaxActiveStates && i + 1 < m_States.size())
        {
            m_ActiveStateCount = 0;
            return false;
        }
    }
    // The same states in the same order mean the masks still hold. Code that changes slots or
    // deletes a state must therefore set the count to 0.
    if (!changed && count == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = count;
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        // Bit k stands for active state k: if states 0 and 2 of three animate this property, the
        // mask is 5. kMaxActiveStates must not exceed the 32 bits available.
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
            if (m_ActiveStates[k]->GetCurve(b) != nullptr)
                mask |= 1u << k;
        m_BoundCurves[b].userData = mask;
    }
    return true;
}

void Animation::BlendFastPath()
{
    const size_t count = size_t(m_ActiveStateCount);
    float weights[kMaxActiveStates];
    FieldWriteNotifier notifier;
    uint32_t weightedMask = 0;
    bool first = true;
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        const BoundCurve& bound = m_BoundCurves[b];
        const uint32_t mask = bound.userData;
        // State weights do not change during the loop, so the result depends on the mask alone and
        // is reused while neighbouring curves share it. The flag is needed because the initial 0
        // is itself a possible mask.
        if (first || mask != weightedMask)
        {
            for (size_t k = 0; k < count; ++k)
                weights[k] = (mask & (1u << k)) != 0 ? m_ActiveStates[k]->GetWeight() : 0.0f;
            ApplyLayerWeights(m_ActiveStates, weights, count);
            weightedMask = mask;
            first = false;
        }
        if (mask == 0 || bound.property.bindType == kUnbound)
            continue;
        // Every state of the mask takes part, whatever its layer weight.
        if (BlendBoundCurve(bound, b, m_ActiveStates, weights, count, -1.0f))
            notifier.Wrote(bound);
    }
}

// Works without masks or a limit on the number of states, at the price of testing every state and
// redoing the layer weights for each bound curve. It relies on m_States being sorted.
void Animation::BlendGeneralPath()
{
    const size_t count = m_States.size();
    AnimationScratch<float> weights(count);
    if (weights.Data() == nullptr)
        return;
    FieldWriteNotifier notifier;
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        const BoundCurve& bound = m_BoundCurves[b];
        if (bound.property.bindType == kUnbound)
            continue;
        for (size_t k = 0; k < count; ++k)
            weights[k] = IsBlendCandidate(*m_States[k]) && m_States[k]->GetCurve(b) != nullptr ? m_States[k]->GetWeight() : 0.0f;
        ApplyLayerWeights(m_States.data(), weights.Data(), count);
        if (BlendBoundCurve(bound, b, m_States.data(), weights.Data(), count, kMinimumBlendWeight))
            notifier.Wrote(bound);
    }
}

void Animation::BlendAdditive()
{
    AnimationScratch<AnimationState*> additive(m_States.size());
    if (additive.Data() == nullptr)
        return;
    size_t count = 0;
    for (AnimationState* state : m_States)
        if (IsAdditiveCandidate(*state))
            additive[count++] = state;
    if (count == 0)
        return;
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        const BoundCurve& bound = m_BoundCurves[b];
        const int32_t bindType = bound.property.bindType;
        // Additive states act on transforms only; their float curves are passed over. The range
        // test needs the four transform bind types to be numbered next to each other.
        if (bindType < kBindLocalPosition || bindType > kBindLocalEuler)
            continue;
        auto& transform = *static_cast<Transform*>(bound.property.targetObject);
        const bool rotation = bindType == kBindLocalRotation || bindType == kBindLocalEuler;
        Vector3f vector = bindType == kBindLocalPosition ? transform.GetLocalPosition() : transform.GetLocalScale();
        Quaternionf quaternion = transform.GetLocalRotation();
        bool any = false;
        for (size_t k = 0; k < count; ++k)
        {
            const void* curve = additive[k]->GetCurve(b);
            if (curve == nullptr)
                continue;
            any = true;
            // Additive weights are not shared out between layers or normalised: each state adds
            // its own part, limited to its full offset.
            const float a = std::clamp(additive[k]->GetWeight(), 0.0f, 1.0f);
            const float time = additive[k]->GetWrappedTime();
            if (!rotation)
            {
                const auto& vectorCurve = *static_cast<const AnimationCurveTpl<Vector3f>*>(curve);
                // Adds the change since the first key, not the value itself: a first key of 1, a
                // current value of 1.5 and a weight of 0.5 add 0.25.
                vector = vector + (vectorCurve.EvaluateClamp(time) - vectorCurve.GetKey(0).value) * a;
                continue;
            }
            // The rotation that leads from the first key to the current value, the counterpart of
            // the subtraction above.
            Quaternionf d = Conjugate(FirstKeyRotation(curve, bindType)) * EvaluateRotation(curve, bindType, time);
            // Of the two quaternions for the same rotation, the one with positive w is nearer to
            // identity, so the scaling below takes the short way round.
            if (d.w < 0.0f)
                d = d * -1.0f;
            // Interpolates from identity towards the offset and renormalises: a weight of 0 gives
            // (0, 0, 0, 1), a weight of 1 gives d itself.
            d = NormalizedOrIdentity(Quaternionf(a * d.x, a * d.y, a * d.z, a * (d.w - 1.0f) + 1.0f));
            quaternion = quaternion * d;
        }
        // Properties that no additive state animates are not written again.
        if (!any)
            continue;
        // Normalised once more, since rounding builds up over the products.
        if (rotation)
            transform.SetLocalRotation(NormalizedOrIdentity(quaternion));
        else if (bindType == kBindLocalPosition)
            transform.SetLocalPosition(vector);
        else
            transform.SetLocalScale(vector);
    }
}
