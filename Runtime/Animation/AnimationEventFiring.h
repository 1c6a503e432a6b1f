#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimatorEventInfo.h"
#include "Runtime/Objects/ScriptingTypes.h"

class AnimationClip;
class AnimationState;
namespace Quorl { class Component; }

// Who fires an event: a legacy state, or an animator with the state and clip it plays.
struct AnimationEventSource
{
    AnimationState* legacyState = nullptr;
    const AnimatorStateInfo* stateInfo = nullptr;
    const AnimatorClipInfo* clipInfo = nullptr;
};

// The managed QuorlEngine.AnimationEvent as the engine fills it (the managed class declares the
// same fields in this order).
struct ManagedAnimationEventLayout : VObject
{
    float time;
    ManagedObjectPtr functionName;
    ManagedObjectPtr data;
    ManagedObjectPtr objectReferenceParameter;
    float floatParameter;
    int32_t intParameter;
    int32_t messageOptions;
    int32_t source;
    ManagedObjectPtr animationState;
    AnimatorStateInfo stateInfo;
    AnimatorClipInfo clipInfo;
};

// Values of ManagedAnimationEventLayout::source.
enum AnimationEventSourceKind : int32_t
{
    kAnimationEventFromNothing = 0,
    kAnimationEventFromLegacyState = 1,
    kAnimationEventFromAnimator = 2,
};

// Calls the event's method on every script component of the component's game object that has it
// (disabled ones too), with immediate destruction refused meanwhile. False when the game object
// is not active in its hierarchy (nothing is called).
bool FireAnimationEvent(AnimationEvent& event, Quorl::Component& component, const AnimationEventSource& source);

// Fires, in time order, the clip's events that playback from fromTime to toTime passed: forward
// (start exclusive, end inclusive) over every loop of a looping clip up to toTime; backward
// (fromTime exclusive, toTime inclusive) when toTime < fromTime. A forward interval with reverse
// set fires nothing.
void FireAnimationEvents(AnimationClip& clip, Quorl::Component& component, const AnimatorStateInfo* stateInfo,
                         const AnimatorClipInfo* clipInfo, bool reverse, float fromTime, float toTime);
