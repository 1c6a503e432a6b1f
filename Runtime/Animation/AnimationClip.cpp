/*
 * Carries a clip from load to deletion and answers questions about its length, speed and looping.
 * Average speeds, looping and motion duration come from the muscle clip alone and are zero or
 * false without one, while GetRange works from the legacy curves and events. OnPostLoad marks the
 * cached range as not computed and the next GetRange fills it again. Dependents hear of loads,
 * renames and deletion by message; one process-wide callback hears of loads and deletion.
 */
#include "Runtime/Animation/AnimationClip.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Kinemo/GenericBindingNames.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AnimationClip)

namespace
{
DidModifyClipCallback g_DidModifyClip = nullptr;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Starting from (infinity, -infinity), the first call takes over both ends: keys from 0.5 to 2
// give (0.5, 2).
void Widen(std::pair<float, float>& range, float start, float stop)
{
    range.first = std::min(range.first, start);
    range.second = std::max(range.second, stop);
}

template<class Curves>
void WidenByKeyRanges(std::pair<float, float>& range, const Curves& curves)
{
    for (const auto& record : curves)
    {
        const std::pair<float, float> keys = record.curve.GetRange();
        Widen(range, keys.first, keys.second);
    }
}

// Whether the attribute names a curve past the root and motion channels of the animator.
bool IsHumanBindingName(uint32_t index)
{
    // The signed comparison turns values with the top bit set negative, so 0xFFFFFFFF becomes -1
    // and answers false.
    return int32_t(index) > int32_t(kinemo::kLastRootBindingNameIndex);
}
}

AnimationClip::AnimationClip(MemoryLabel label)
    : Motion(label)
{
}

AnimationClip::~AnimationClip()
{
    ReleaseMuscleClip();
}

void AnimationClip::ReleaseMuscleClip()
{
    // The muscle clip lives in the arena, so its pointer must not outlive the blocks released
    // below.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_Allocator.Release();
}

void AnimationClip::SetDidModifyClipCallback(DidModifyClipCallback callback)
{
    g_DidModifyClip = callback;
}

void AnimationClip::OnPostLoad(int mode)
{
    GetDependents().SendMessageToAll(kOnDidModifyMotion, nullptr);
    // GetRange never stores this inverted range, so it serves as the mark for not computed. It is
    // set before the callback, so a GetRange made there sees the loaded curves.
    m_CachedRange = {kInfinity, -kInfinity};
    if (g_DidModifyClip != nullptr)
        g_DidModifyClip(this, m_LegacyStates);
    Super::OnPostLoad(mode);
}

void AnimationClip::CleanupBeforeDelete()
{
    if (g_DidModifyClip != nullptr)
        g_DidModifyClip(nullptr, m_LegacyStates);
    // Each removal changes the head of the list, so First is asked anew until it answers null.
    while (AnimationStateList::Node* node = m_LegacyStates.First())
        node->RemoveFromList();
    GetDependents().SendMessageToAll(kOnDidDeleteMotion, nullptr);
    Super::CleanupBeforeDelete();
}

void AnimationClip::SetName(const char* name)
{
    const EngineString previous = GetName();
    Super::SetName(name);
    if (std::strcmp(previous.c_str(), GetName()) != 0)
        GetDependents().SendMessageToAll(kOnDidModifyMotion, nullptr);
}

float AnimationClip::GetMotionDuration() const
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime : 0.0f;
}

float AnimationClip::GetAverageAngularSpeed() const
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_AverageAngularSpeed : 0.0f;
}

kinemo::math::float3 AnimationClip::GetAverageSpeed() const
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_AverageSpeed : kinemo::math::float3();
}

float AnimationClip::GetEffectiveSpeed() const
{
    if (m_MuscleClip == nullptr)
        return 0.0f;
    // Turning scales the straight speed up: velocity (3, 0, 4) gives 5, angular speed 2 gives a
    // turn of 1, and the result is 5 * (1 + 1) = 10.
    const kinemo::math::float3 velocity = GetAverageSpeed();
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    const float turn = GetAverageAngularSpeed() * 0.5f;
    return float(double(speed) * (double(turn) * double(turn) + 1.0));
}

bool AnimationClip::IsLooping() const
{
    return m_MuscleClip != nullptr && m_MuscleClip->m_LoopTime;
}

bool AnimationClip::HasHumanCurves() const
{
    // Legacy curves carry the attribute as text, which is hashed and looked up first; the muscle
    // clip's bindings are compared by their attribute number directly.
    for (const FloatCurve& curve : m_FloatCurves)
        if (curve.classID == kClassIDAnimator && IsHumanBindingName(kinemo::FindBindingNameIndex(kinemo::NameHash(curve.attribute.view()))))
            return true;
    if (m_MuscleClip == nullptr)
        return false;
    for (const GenericBinding& binding : m_ClipBindingConstant.genericBindings)
        if (binding.classID == kClassIDAnimator && IsHumanBindingName(binding.attribute))
            return true;
    return false;
}

dynamic_array<InstanceID> AnimationClip::CollectAnimationClips() const
{
    dynamic_array<InstanceID> clips(kMemDynamicArray);
    clips.push_back(GetInstanceID());
    return clips;
}

std::pair<float, float> AnimationClip::GetRange()
{
    if (m_CachedRange.first != kInfinity || m_CachedRange.second != -kInfinity)
        return m_CachedRange;
    std::pair<float, float> range(kInfinity, -kInfinity);
    WidenByKeyRanges(range, m_RotationCurves);
    WidenByKeyRanges(range, m_EulerCurves);
    WidenByKeyRanges(range, m_PositionCurves);
    WidenByKeyRanges(range, m_ScaleCurves);
    WidenByKeyRanges(range, m_FloatCurves);
    // An object reference holds for one frame after its last key.
    for (const PPtrCurve& curve : m_PPtrCurves)
        if (!curve.curve.empty())
            Widen(range, curve.curve.front().time, curve.curve.back().time + 1.0f / m_SampleRate);
    // Only the first and last event are looked at, so events have to be in time order. A time that
    // is not finite leaves its end of the range alone.
    if (!m_Events.empty())
    {
        if (std::isfinite(m_Events.front().time))
            range.first = std::min(range.first, m_Events.front().time);
        if (std::isfinite(m_Events.back().time))
            range.second = std::max(range.second, m_Events.back().time);
    }
    // With nothing to measure the clip gets one second, which also keeps the not-computed mark out
    // of the cache.
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

float AnimationClip::GetLength()
{
    if (!m_Legacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    // The end of the range, not its span: keys from 1 to 3 give a length of 3.
    return GetRange().second;
}
