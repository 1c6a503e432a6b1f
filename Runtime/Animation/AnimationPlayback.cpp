// Playing, cross-fading, blending and queueing the states of an Animation by name.
#include <algorithm>
#include <limits>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Animation/LegacyAnimationManager.h"

namespace
{
// The mode is tested as a bit here, while Play and PlayState compare it as a whole with
// kPlayQueued.
bool AffectsAllLayers(int32_t playMode)
{
    return (playMode & kStopAllLayers) != 0;
}
}

void Animation::ReportStateNotFound(const char* name) const
{
    ErrorStringObject(FormatString("The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip with the name '%s' or call this function only for existing animations.",
                                   name, name),
                      GetInstanceID());
}

void Animation::ReportStateNotAttached(const AnimationState& state) const
{
    ErrorStringObject(FormatString("The animation state %s could not be played because it is not attached to the animation component!\nYou have to provide an animation state that is attached to the same animation component.",
                                   state.GetName().c_str()),
                      GetInstanceID());
}

// Plain playing is a cross-fade of length 0, and queued playing is a queued one, which
// ProcessQueue starts when no time is left on the layer. The answer is true even for an unknown
// name, which is only logged.
bool Animation::Play(const char* name, int32_t playMode)
{
    if (playMode == kPlayQueued)
        CrossFadeQueued(name, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

void Animation::PlayState(AnimationState& state, int32_t playMode)
{
    if (playMode == kPlayQueued)
        QueueCrossFade(state, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFadeState(state, playMode, true, 0.0f);
}

void Animation::CrossFade(const char* name, float fadeLength, int32_t playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportStateNotFound(name);
        return;
    }
    CrossFadeState(*state, playMode, true, fadeLength);
}

// Raises the target to weight 1 and takes the other states within reach to 0 in one walk. Reach is
// the target's own layer, or every layer with kStopAllLayers. A target that is not in m_States is
// never enabled, yet the others have already been faded or stopped when the error is logged.
void Animation::CrossFadeState(AnimationState& target, int32_t playMode, bool removeQueued, float fadeLength)
{
    const bool allLayers = AffectsAllLayers(playMode);
    const bool fades = fadeLength > kImmediateFadeLength;
    bool found = false;
    // By index: the array does not change here, but stays valid if it did.
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        AnimationState& state = *m_States[i];
        if (!allLayers && state.GetLayer() != target.GetLayer())
            continue;
        // Compared by address, not by name, so starting a queued clone fades out the state it was
        // cloned from like any other.
        if (&state == &target)
        {
            found = true;
            state.SetEnabled(true);
            if (fades)
                state.SetWeightTarget(1.0f, fadeLength, false);
            else
                state.SetWeightImmediate(1.0f, false);
            state.SetFadeOutLength(fadeLength);
        }
        else if (fades)
            state.SetWeightTarget(0.0f, fadeLength, true);
        else
        {
            state.Stop();
            state.SetWeight(0.0f);
        }
    }
    // ProcessQueue passes false because the entry it starts is still in m_Queue: clearing the
    // queue here would stop that very clone and mark it for deletion.
    if (removeQueued)
    {
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState& queued = *m_Queue[i].state;
            if (!allLayers && queued.GetLayer() != target.GetLayer())
            {
                ++i;
                continue;
            }
            // The queue does not own its clones. They stay in m_States until UpdateAnimation finds
            // the mark and deletes them, so only the entry is removed here.
            queued.Stop();
            queued.SetAutoCleanup();
            queued.MarkForDeletion();
            // The index stays where it is, as the next entry has moved into this place.
            m_Queue.erase(m_Queue.begin() + i);
        }
    }
    if (!found)
        ReportStateNotAttached(target);
}

// Unlike CrossFade this leaves the other states as they are, so several can hold weight at the
// same time.
void Animation::Blend(const char* name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportStateNotFound(name);
        return;
    }
    if (!IsOwnState(*state))
    {
        ReportStateNotAttached(*state);
        return;
    }
    state->SetEnabled(true);
    state->SetWeightTarget(targetWeight, fadeLength, false);
    state->SetFadeOutLength(fadeLength);
}

AnimationState* Animation::CrossFadeQueued(const char* name, float fadeLength, int32_t queueMode, int32_t playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportStateNotFound(name);
        return nullptr;
    }
    return QueueCrossFade(*state, fadeLength, queueMode, playMode);
}

// What plays is a clone, so the source state can go on running while its clone waits or fades in.
// The returned pointer is borrowed: m_States owns the clone, and UpdateAnimation deletes it once
// it is marked for deletion.
AnimationState* Animation::QueueCrossFade(AnimationState& state, float fadeLength, int32_t queueMode, int32_t playMode)
{
    AnimationState* clone = CreateQueuedClone(state);
    if (clone == nullptr)
    {
        ReportStateNotAttached(state);
        return nullptr;
    }
    clone->SetAutoCleanup();
    // Only kCompleteOthers waits for ProcessQueue. Any other mode starts the clone now and drops
    // the queued entries within its reach.
    if (queueMode != kCompleteOthers)
        CrossFadeState(*clone, playMode, true, fadeLength);
    else
        m_Queue.push_back(QueuedAnimation{playMode, fadeLength, clone});
    return clone;
}

// A clone takes a copy of its source's curve slots, so that it samples without a rebind and
// never points at slots its source frees.
AnimationState* Animation::CreateQueuedClone(AnimationState& state)
{
    BuildAnimationStates();
    if (!IsOwnState(state))
        return nullptr;
    auto* clone = new AnimationState();
    EngineString name = state.GetName();
    name.append(" - Queued Clone");
    clone->Init(name.c_str(), state.GetClip(), state.GetWrapMode(), true, GetAnimationGlobalTime());
    clone->SetParentName(state.GetName());
    clone->SetLayer(state.GetLayer());
    clone->GetCurves() = state.GetCurves();
    // The bits raised while setting up the clone are taken and dropped; left in place,
    // UpdateAnimation would merge them into m_DirtyFlags.
    clone->TakeDirtyBits();
    // Appending keeps the indexes of the existing states valid for an UpdateAnimation loop that is
    // under way, but breaks the layer order, hence the resort flag.
    m_States.push_back(clone);
    m_DirtyFlags |= kDirtyResort;
    return clone;
}

// Empties the queue as well, so that no waiting entry starts after the stop.
void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queue.clear();
}

bool Animation::IsPlaying(const char* name)
{
    if (AnimationState* state = GetState(name); state != nullptr && state->IsEnabled())
        return true;
    // A clone answers to the name it was queued under: the clone of "Walk" is called "Walk -
    // Queued Clone", but its parent name is still "Walk".
    for (const AnimationState* state : m_States)
        if (state->IsClone() && state->IsEnabled() && state->GetParentName().view() == name)
            return true;
    return false;
}

// The longest time the enabled states (of one layer, or of all) still play; a state that does not
// end by itself plays forever.
float Animation::LongestRemainingTime(int layer, bool allLayers) const
{
    // Starting from 0 means the result is never negative: no enabled state, or one already past
    // its end, gives 0.
    float longest = 0.0f;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || (!allLayers && state->GetLayer() != layer))
            continue;
        const int32_t wrapMode = state->GetWrapMode();
        // A state whose range stops at 3 and whose time is 2.25 has 0.75 left. The subtraction is
        // done in double and narrowed only afterwards.
        const float remaining = wrapMode == kWrapDefault || wrapMode == kWrapOnce ? float(double(state->GetRangeStop()) - state->GetTime())
                                                                                 : std::numeric_limits<float>::infinity();
        longest = std::max(longest, remaining);
    }
    return longest;
}

void Animation::ProcessQueue(bool& needsSample)
{
    // LongestRemainingTime returns 0 or more, so -1 cannot be mistaken for a real result.
    constexpr float kNotComputed = -1.0f;
    float allLayers = kNotComputed;
    float ownLayer = kNotComputed;
    int ownLayerComputedFor = 0;
    for (size_t i = 0; i < m_Queue.size();)
    {
        const QueuedAnimation entry = m_Queue[i];
        const int layer = entry.state->GetLayer();
        float threshold;
        if (AffectsAllLayers(entry.playMode))
        {
            if (allLayers == kNotComputed)
                allLayers = LongestRemainingTime(layer, true);
            threshold = allLayers;
        }
        else
        {
            // One layer's result is kept at a time; an entry on a different layer replaces it.
            if (ownLayer == kNotComputed || ownLayerComputedFor != layer)
            {
                ownLayer = LongestRemainingTime(layer, false);
                ownLayerComputedFor = layer;
            }
            threshold = ownLayer;
        }
        if (entry.fadeLength < threshold)
        {
            ++i;
            continue;
        }
        CrossFadeState(*entry.state, entry.playMode, false, entry.fadeLength);
        m_Queue.erase(m_Queue.begin() + i);
        needsSample = true;
        // The clone just started now counts as playing. Of two entries with fade 0 on one layer,
        // the first starts and the second must then wait out the first one's length; with the old
        // values both would start in the same frame.
        allLayers = ownLayer = kNotComputed;
    }
}
