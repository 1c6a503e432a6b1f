/*
 * Plays one clip: global time becomes an unbounded clip time, which is folded into the clip's
 * range, fires the events it passes and drives the blend weight. An update runs from
 * UpdateAnimationState through AdvanceWrapped and FireEvents to UpdateFading, which may end in
 * Stop. m_Time keeps running while m_WrappedTime is its place in the range, so code that sets one
 * has to set the other. The cursor bits in m_Flags tell FireEvents whether m_EventIndex still
 * holds or must be searched for, because handlers can change time and speed during the walk. Init
 * supplies the range and clip link that playback relies on.
 */
#include "Runtime/Animation/AnimationState.h"

#include <cmath>
#include <limits>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animation/AnimationStateWrapper.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Animation/LegacyAnimationManager.h"

namespace
{
// Infinity puts the stop time out of reach; UpdateStopTime negates it for backward playback.
constexpr float kUnboundedTime = std::numeric_limits<float>::infinity();
// A fade without a length moves the whole way in one step.
constexpr float kImmediateFadeSpeed = 100000.0f;

bool IsOnceOrDefault(int32_t wrapMode)
{
    return wrapMode == kWrapDefault || wrapMode == kWrapOnce;
}

int SignOf(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

// Expects a whole number. The remainder of a negative odd number is -1, so passes before the range
// start are classified correctly too.
bool IsOdd(double value)
{
    return std::fmod(value, 2.0) != 0.0;
}
}

AnimationState::AnimationState() : m_ClipNode(this) {}

AnimationState::~AnimationState()
{
    // The list node lives inside this object, so it must leave the clip's list before the memory
    // goes.
    DropClip();
    ReleaseAnimationStateWrapper(*this);
}

void AnimationState::DropClip()
{
    m_Clip = nullptr;
    m_ClipNode.RemoveFromList();
}

void AnimationState::Init(const char* name, AnimationClip* clip, int32_t wrapMode, bool isClone, double globalTime)
{
    m_Clip = clip;
    // The events flag is cleared here and set again below only if the clip has events; the later
    // flag reset leaves both of these bits alone.
    m_Flags = uint16_t((m_Flags & ~(kIsClone | kHasEvents)) | (isClone ? kIsClone : 0));
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->GetRange();
        m_RangeStart = range.first;
        m_RangeStop = range.second;
        clip->GetLegacyStates().PushBack(m_ClipNode);
        m_Name = name;
        if (!clip->GetEvents().empty())
            m_Flags |= kHasEvents;
    }
    m_BlendMode = kBlendModeBlend;
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_FadeOutLength = 0.0f;
    m_EventIndex = -1;
    m_Time = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = m_PlaybackSpeed = 1.0f;
    m_Flags &= uint16_t(~(kFading | kEnabled | kStopWhenFaded | kAutoCleanup | kAutoFadeOutStarted | kMarkedForDeletion | kCursorMask));
    SetEventCursor(kCursorResync);
    // Needs the range and speed set above, because it derives both the wrapped time and the stop
    // time from them.
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f);
    m_DirtyBits = kDirtyRebind | kDirtyResort;
}

// A clip whose keys all share one time has an empty range: its time stays at the range start.
float AnimationState::WrapTime(float time) const
{
    const float start = m_RangeStart;
    const float stop = m_RangeStop;
    const float length = stop - start;
    // The range is half open: a time equal to the stop falls through, so a loop returns to the
    // start while a clamp stays at the stop.
    if (start <= time && time < stop)
        return time;
    switch (m_WrapMode)
    {
    case kWrapOnce:
    case kWrapClampForever:
        return time >= stop ? stop : start;
    case kWrapLoop:
        if (!(length > 0.0f))
            return start;
        // Removes whole passes. With range 1 to 3 and time 6.5, 5.5 is 2.75 lengths, two passes
        // (4) go, and the result is 2.5. The floor makes times before the start wrap upwards as
        // well.
        return start + ((time - start) - length * std::floor((time - start) / length));
    case kWrapPingPong:
    {
        if (!(length > 0.0f))
            return start;
        // One period is two lengths, and u is the distance from its turning point. With range 0 to
        // 2, time 2.5 gives u = 0.5 and a result of 1.5, already on the way back.
        const float u = (time - start) - 2.0f * length * std::floor((time - start) / (2.0f * length)) - length;
        return start + (length - std::fabs(u));
    }
    default:
        return time;
    }
}

// Depends on wrap mode, speed sign and range. Only once and default modes get a finite stop time,
// which is the end that playback is heading for; UpdateFading measures the automatic fade-out from
// it.
void AnimationState::UpdateStopTime()
{
    if (IsOnceOrDefault(m_WrapMode))
        m_StopTime = m_Speed >= 0.0f ? m_RangeStop : m_RangeStart;
    else
        m_StopTime = m_Speed >= 0.0f ? kUnboundedTime : -kUnboundedTime;
}

void AnimationState::SetWrapMode(int32_t wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapTime(float(m_Time));
    UpdateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Only the change from disabled to enabled restarts the clock, so time spent disabled is not
    // played back, and enabling a running state again loses no pending time.
    if (enabled && !IsEnabled())
    {
        m_LastGlobalTime = GetAnimationGlobalTime();
    }
    m_Flags = uint16_t(enabled ? (m_Flags | kEnabled) : (m_Flags & ~kEnabled));
}

void AnimationState::SetTime(double time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(float(time));
    SetEventCursor(kCursorResync);
}

void AnimationState::SetSpeed(float speed)
{
    // Paused means a handler set the speed to zero on an event that has already fired. Resuming
    // steps the cursor off that event so it does not fire twice.
    if (GetEventCursor() == kCursorPaused && speed != 0.0f)
    {
        int step = speed > 0.0f ? 1 : -1;
        const float length = m_RangeStop - m_RangeStart;
        // On an odd ping-pong pass the wrapped time runs against m_Time. With range 0 to 2 and
        // time 3, the pass is 1, so a positive speed moves to the previous event.
        if (m_WrapMode == kWrapPingPong && length > 0.0f && IsOdd(std::floor((m_Time - m_RangeStart) / length)))
            step = -step;
        SetEventCursor(kCursorNormal);
        m_EventIndex += step;
    }
    else if (SignOf(m_Speed) != SignOf(speed))
        SetEventCursor(kCursorResync);
    m_Speed = m_PlaybackSpeed = speed;
    UpdateStopTime();
}

void AnimationState::Stop()
{
    // Tested before the enabled flag is cleared below, so stopping an already stopped state does
    // not mark it.
    if (IsEnabled() && HasFlag(kAutoCleanup))
        m_Flags |= kMarkedForDeletion;
    m_Flags &= uint16_t(~(kFading | kEnabled | kStopWhenFaded));
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f);
    SetEventCursor(kCursorResync);
}

void AnimationState::SetWeightTarget(float target, float fadeLength, bool stopWhenFaded)
{
    // Weight change per second: from 0.2 to 1 over 0.5 seconds gives 1.6.
    const float speed = double(fadeLength) > double(kImmediateFadeLength) ? (target - m_Weight) / fadeLength
                                                                         : (target - m_Weight) * kImmediateFadeSpeed;
    // A repeated request for the same target must not slow down a fade that is already getting
    // there faster.
    const bool keepFasterFade = IsFading() && std::fabs(m_FadeTarget - target) < kMinimumBlendWeight &&
                                std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keepFasterFade)
        m_FadeSpeed = speed;
    // With the weight already at its target the speed would be zero and the fade would never count
    // as reached. A large speed makes the next step of positive length overshoot and finish.
    if (std::fabs(m_FadeSpeed) <= kMinimumBlendWeight)
        m_FadeSpeed = kImmediateFadeSpeed;
    m_FadeTarget = target;
    m_Flags &= uint16_t(~(kStopWhenFaded | kAutoFadeOutStarted));
    m_Flags |= kFading;
    if (stopWhenFaded)
        m_Flags |= kStopWhenFaded;
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    m_Flags &= uint16_t(~(kFading | kAutoFadeOutStarted | kStopWhenFaded));
    if (stopWhenFaded)
        m_Flags |= kStopWhenFaded;
}

// Returns true only if the end of the fade also stopped the state. The sign of the speed decides
// which side of the target counts as reached, and the weight is then set exactly to the target.
bool AnimationState::FadeStep(float deltaTime, bool immediate)
{
    m_Weight += m_FadeSpeed * deltaTime;
    const bool reached = immediate || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) || (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!reached)
        return false;
    m_Weight = m_FadeTarget;
    m_Flags &= uint16_t(~(kFading | kAutoFadeOutStarted));
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Saved before Stop rewinds the time, so that PrepareFinalSample can show the pose where
    // playback ended.
    m_StoppedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateFading(float deltaTime)
{
    bool stopped = false;
    if (!HasFlag(kAutoFadeOutStarted) && IsOnceOrDefault(m_WrapMode))
    {
        // How far playback is past the point where the fade-out begins, mirrored for backward
        // play. With stop 2, fade-out 0.5 and time 1.7, the fade was due at 1.5 and the overshoot
        // is 0.2.
        const double overshoot = m_Speed < 0.0f ? (double(m_StopTime) + m_FadeOutLength) - m_Time
                                                : m_Time - (double(m_StopTime) - m_FadeOutLength);
        const float x = float(overshoot);
        if (x > 0.0f)
        {
            SetWeightTarget(0.0f, m_FadeOutLength, true);
            // Set after SetWeightTarget, which clears this flag; it keeps later updates from
            // starting the fade-out again.
            m_Flags |= kAutoFadeOutStarted;
            stopped = FadeStep(x, m_FadeOutLength == 0.0f);
        }
    }
    // A fade that ended above has cleared the fading flag, so its result reaches the last return.
    if (IsFading())
        return FadeStep(deltaTime, false);
    return stopped;
}

bool AnimationState::UpdateAnimationState(double globalTime, Animation& component)
{
    const float deltaTime = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float delta = m_PlaybackSpeed * deltaTime;
    if (delta != 0.0f)
    {
        const double oldTime = m_Time;
        m_Time += delta;
        AdvanceWrapped(oldTime, delta, component);
    }
    // Fades use the time step without the playback speed, so they go on while the speed is zero.
    return UpdateFading(deltaTime);
}

// Maps the new time into the range and fires the events passed on the way, pass by pass.
void AnimationState::AdvanceWrapped(double oldTime, float delta, Animation& component)
{
    const float w0 = m_WrappedTime;
    const float c = w0 + delta;
    const float start = m_RangeStart;
    const float stop = m_RangeStop;
    const float length = stop - start;
    const bool forward = m_PlaybackSpeed >= 0.0f;
    const int32_t eventCount = m_Clip != nullptr ? int32_t(m_Clip->GetEvents().size()) : 0;
    const bool events = HasFlag(kHasEvents) && eventCount > 0;
    int32_t mode = m_WrapMode;
    // Without a range, looping and ping-pong clamp to the start and fire like a once clip.
    const bool emptyRange = !(length > 0.0f);
    if (emptyRange && (mode == kWrapLoop || mode == kWrapPingPong))
        mode = kWrapOnce;
    float w = c;
    switch (mode)
    {
    case kWrapDefault:
        if (events)
            FireEvents(forward, c, start, start, false, component);
        break;
    case kWrapOnce:
    case kWrapClampForever:
        // Clamps m_Time, which runs on past the ends, and not c, which starts from the already
        // clamped time. Playing back from beyond the stop must first cover that excess.
        w = m_Time < start ? start : (m_Time > stop ? stop : float(m_Time));
        if (events)
            FireEvents(forward, float(m_Time), start, start, false, component);
        break;
    case kWrapLoop:
    {
        if (c >= stop || c < start)
            w = float(start + ((m_Time - start) - length * std::floor((m_Time - start) / length)));
        if (!events)
            break;
        if (c >= stop)
        {
            // Unwrapped time at which the pass being left began. With range 0 to 2 and a step from
            // 3.8 to 4.3, w is 0.3 and the offset 2, so an event at 1.9 belongs to time 3.9.
            const double offset = m_Time - (w - start) - length;
            if (FireEvents(forward, stop, start, offset, false, component))
            {
                // The rest of the old pass is done, so the new one starts from its first event. If
                // the walk returned false a handler has changed the playback, and the new pass is
                // not walked.
                m_EventIndex = 0;
                SetEventCursor(kCursorNormal);
                FireEvents(forward, w, start, offset + length, false, component);
            }
        }
        else if (c < start)
        {
            const double offset = m_Time + (stop - w);
            if (FireEvents(forward, start, start, offset, false, component))
            {
                m_EventIndex = eventCount - 1;
                SetEventCursor(kCursorNormal);
                FireEvents(forward, w, start, offset - length, false, component);
            }
        }
        else
            FireEvents(forward, c, start, m_Time - (c - start), false, component);
        break;
    }
    case kWrapPingPong:
    {
        w = WrapTime(float(m_Time));
        if (!events)
            break;
        const double passOld = std::floor((oldTime - start) / length);
        const double passNew = std::floor((m_Time - start) / length);
        // Even passes follow the playback direction and odd passes run against it.
        const bool runsForward = forward != IsOdd(passNew);
        if (passOld == passNew)
            FireEvents(runsForward, w, start, m_Time - (w - start), false, component);
        else if (runsForward)
        {
            // The pass turned at the start.
            const double offset = forward ? m_Time - (w - start) : m_Time + (w - start);
            if (FireEvents(false, start, start, offset, forward, component))
            {
                // An event exactly at the start was fired by the walk down to it, so the walk up
                // begins with the next one.
                m_EventIndex = m_Clip->GetEvents()[0].time == start ? 1 : 0;
                SetEventCursor(kCursorNormal);
                FireEvents(true, w, stop, offset, !forward, component);
            }
        }
        else
        {
            // The pass turned at the stop.
            const double offset = forward ? m_Time - (stop - w) : m_Time + (stop - w);
            if (FireEvents(true, stop, stop, offset, !forward, component))
            {
                // The same at the stop: with three events, the last one at the stop, the walk down
                // begins at index 1. A sole event there gives -1, which FireEvents takes as
                // nothing to fire.
                m_EventIndex = m_Clip->GetEvents()[eventCount - 1].time == stop ? eventCount - 2 : eventCount - 1;
                SetEventCursor(kCursorNormal);
                FireEvents(false, w, start, offset, forward, component);
            }
        }
        break;
    }
    default:
        ErrorString("Unknown wrapMode");
        break;
    }
    // An event handler that set the time keeps its time.
    if (m_WrappedTime == w0)
        m_WrappedTime = w;
}

bool AnimationState::FireEvents(bool forward, float to, float passStart, double passOffset, bool reverse, Animation& component)
{
    if (m_Clip == nullptr)
        return true;
    dynamic_array<AnimationEvent>& events = m_Clip->GetEvents();
    const int32_t count = int32_t(events.size());
    // After a jump, finds the nearest event in the walking direction, counting one exactly at the
    // current time.
    if (GetEventCursor() == kCursorResync)
    {
        int32_t found = -1;
        if (forward)
        {
            for (int32_t i = 0; i < count && found < 0; ++i)
                if (events[i].time >= m_WrappedTime)
                    found = i;
        }
        else
        {
            for (int32_t i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= m_WrappedTime)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            SetEventCursor(kCursorNormal);
        }
        else
            SetEventCursor(kCursorNoEventAhead);
    }
    if (m_EventIndex < 0)
        return true;
    const int startSign = SignOf(m_PlaybackSpeed);
    const float startWrapped = m_WrappedTime;
    // The clip and its event count are read again for each event, so the walk ends if the clip was
    // cleared or its list shortened by a handler.
    while (m_EventIndex < int32_t(m_Clip != nullptr ? m_Clip->GetEvents().size() : 0))
    {
        AnimationEvent& event = m_Clip->GetEvents()[m_EventIndex];
        // The limit is inclusive: an event exactly at it fires now, and the cursor then moves past
        // it.
        if (forward ? event.time > to : event.time < to)
            return true;
        // Copied before the handler runs, because the turn handling below needs it afterwards.
        const float eventTime = event.time;
        AnimationEventSource source;
        source.legacyState = this;
        FireAnimationEvent(event, component, source);
        if (GetEventCursor() == kCursorResync)
        {
            // Setting the time, or changing the speed's sign, leaves the cursor on resync. Without
            // a sign change, or with a moved wrapped time, the handler's time stands and the next
            // walk searches anew.
            if (SignOf(m_PlaybackSpeed) == startSign || m_WrappedTime != startWrapped)
                return false;
            // The handler turned the direction without moving the time: stay on this event.
            const double difference = double(eventTime) - passStart;
            m_Time = passOffset + (reverse ? -difference : difference);
            m_WrappedTime = eventTime;
            if (m_PlaybackSpeed == 0.0f)
                SetEventCursor(kCursorPaused);
            else
            {
                // Steps back against the old direction, so the event just fired is not fired again
                // on the way back.
                m_EventIndex += forward ? -1 : 1;
                SetEventCursor(kCursorNormal);
            }
            return false;
        }
        m_EventIndex += forward ? 1 : -1;
        if (m_EventIndex < 0)
            return true;
    }
    return true;
}

// Stop has disabled and rewound the state, so this briefly restores the end time and a small
// weight. RestoreAfterFinalSample must follow: its identical swap puts the rewound time back, and
// it leaves the state disabled.
void AnimationState::PrepareFinalSample()
{
    m_SavedWeight = m_Weight;
    std::swap(m_WrappedTime, m_StoppedTime);
    m_Weight = kFinalSampleWeight;
    m_Flags |= kEnabled;
}

void AnimationState::RestoreAfterFinalSample()
{
    m_Weight = m_SavedWeight;
    std::swap(m_WrappedTime, m_StoppedTime);
    m_Flags &= uint16_t(~kEnabled);
}

void AnimationState::OnClipModified(AnimationClip* clip, AnimationStateList& states)
{
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->GetRange();
        const bool hasEvents = !clip->GetEvents().empty();
        states.ForEach([&](AnimationState& state) {
            state.m_RangeStart = range.first;
            state.m_RangeStop = range.second;
            state.m_Flags = uint16_t(hasEvents ? (state.m_Flags | kHasEvents) : (state.m_Flags & ~kHasEvents));
            state.m_DirtyBits |= kDirtyRebind;
            return true;
        });
        return;
    }
    // First every state forgets the clip, then the nodes are unlinked in a separate loop, so that
    // the list does not change while it is being walked.
    states.ForEach([](AnimationState& state) {
        state.m_Clip = nullptr;
        state.m_Flags &= uint16_t(~kHasEvents);
        state.m_DirtyBits |= kDirtyRebind;
        return true;
    });
    while (AnimationStateList::Node* node = states.First())
        node->RemoveFromList();
}
