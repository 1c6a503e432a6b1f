/*
 * Turns the events that a playback step passed into calls on managed script methods.
 * FireAnimationEvents works out which loop passes the interval touches and which events lie in it,
 * and FireAnimationEvent looks for the event's method on the script components of the game object.
 * CallEventMethod then converts the event into the one argument the method takes and invokes it.
 * The AnimationEventSource travels down this path unchanged and is read only when the method takes
 * a whole AnimationEvent. Nothing is remembered between calls, so successive steps must join end
 * to start for an event to fire once.
 */
#include "Runtime/Animation/AnimationEventFiring.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationStateWrapper.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/LazyMethodCache.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
constexpr int kEventReceiverClassID = 114;

// A managed string of the text, or null when no runtime can make one.
ManagedObjectPtr NewManagedText(const EngineString& text)
{
    return reinterpret_cast<ManagedObjectPtr>(NewManagedStringUtf8Len(text.c_str(), int32_t(text.size())));
}

// Null when the class is not found or no object can be made; AddEventArgument passes that null on
// as the argument.
ManagedObjectPtr NewManagedAnimationEvent(const AnimationEvent& event, const AnimationEventSource& source)
{
    ManagedClassPtr klass = FindManagedClassInAssemblies(ScriptingClassTable::kEngineAssembly, "QuorlEngine", "AnimationEvent");
    ManagedObjectPtr object = klass != nullptr ? NewManagedObject(klass) : nullptr;
    if (object == nullptr)
        return nullptr;
    // The managed object is written through a native struct laid over it, so
    // ManagedAnimationEventLayout must match the managed class field for field; a difference in
    // order or size would put values into the wrong fields.
    auto& fields = *static_cast<ManagedAnimationEventLayout*>(object);
    fields.time = event.time;
    fields.functionName = NewManagedText(event.functionName);
    fields.data = NewManagedText(event.data);
    fields.objectReferenceParameter = GetOrCreateManagedWrapper(event.objectReferenceParameter.Get());
    fields.floatParameter = event.floatParameter;
    fields.intParameter = event.intParameter;
    fields.messageOptions = event.messageOptions;
    // A legacy state wins when both pointers are set. FireAnimationEvents leaves legacyState null,
    // so its events count as coming from an animator or, without clip info, from nothing.
    fields.source = source.legacyState != nullptr ? kAnimationEventFromLegacyState
                                                  : (source.clipInfo != nullptr ? kAnimationEventFromAnimator : kAnimationEventFromNothing);
    fields.animationState = GetAnimationStateWrapper(source.legacyState);
    // Copied by value, because source only borrows the pointer while a script may keep the managed
    // event after the call.
    fields.stateInfo = source.stateInfo != nullptr ? *source.stateInfo : AnimatorStateInfo();
    fields.clipInfo = AnimatorClipInfo();
    if (source.clipInfo != nullptr)
    {
        fields.clipInfo = *source.clipInfo;
        // The clip is held as an instance ID. An ID that no longer finds an object becomes 0
        // instead of reaching the script.
        if (GetInstanceIDMap().Find(fields.clipInfo.clip) == nullptr)
            fields.clipInfo.clip = 0;
    }
    return object;
}

// Adds the event's value for the method's one parameter; false when the parameter takes none of
// the values an event carries.
bool AddEventArgument(ScriptingInvocation& invocation, ManagedTypePtr parameterType, const AnimationEvent& event,
                      const AnimationEventSource& source)
{
    const int32_t kind = GetManagedTypeKind(parameterType);
    ManagedClassPtr parameterClass = GetManagedClassFromType(parameterType);
    if (kind == kVTypeR4)
        return invocation.arguments.AddFloat(event.floatParameter);
    if (kind == kVTypeI4)
        return invocation.arguments.AddInt(event.intParameter);
    if (kind == kVTypeString)
        return invocation.arguments.AddString(event.data.c_str());
    // The class must match exactly here; a parameter of any other class goes on to the object and
    // enum tests.
    ManagedClassPtr eventClass = FindManagedClassInAssemblies(ScriptingClassTable::kEngineAssembly, "QuorlEngine", "AnimationEvent");
    if (parameterClass != nullptr && parameterClass == eventClass)
        return invocation.arguments.AddObject(NewManagedAnimationEvent(event, source));
    ManagedClassPtr engineObject = ScriptingClassTable::Get().object;
    if (parameterClass != nullptr && engineObject != nullptr && IsManagedClassDerivedFrom(parameterClass, engineObject))
    {
        // A reference that resolves to nothing is passed as null, whichever engine class the
        // parameter names.
        Object* referenced = event.objectReferenceParameter.Get();
        if (referenced == nullptr)
            return invocation.arguments.AddObject(nullptr);
        ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(referenced);
        // The referenced object must fit the declared class: an event that points to a Texture
        // cannot feed a Transform parameter. Such a call falls through to the final false and is
        // reported as unusable.
        if (wrapper != nullptr && IsManagedClassDerivedFrom(GetManagedObjectClass(wrapper), parameterClass))
            return invocation.arguments.AddObject(wrapper);
    }
    if (parameterClass != nullptr && IsManagedClassEnum(parameterClass))
        return invocation.arguments.AddEnum(event.intParameter);
    return false;
}

void ReportUnusableMethod(MonoBehaviour& behaviour, const AnimationEvent& event)
{
    ErrorStringObject(FormatString("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the parameter can only be: string, float, int, enum, Object and AnimationEvent.",
                                   event.functionName.c_str(), behaviour.GetScriptClassName().c_str()),
                      behaviour.GetInstanceID());
}

// A method without parameters is called without the event's values. With more than one parameter,
// or one that AddEventArgument cannot fill, the call is dropped and an error logged.
void CallEventMethod(MonoBehaviour& behaviour, ScriptMethodRef method, const AnimationEvent& event, const AnimationEventSource& source)
{
    ScriptingInvocation invocation(behaviour.GetInstance(), method);
    invocation.logContext = behaviour.GetInstanceID();
    const int32_t parameterCount = GetManagedMethodParamCount(method.method);
    if (parameterCount > 1 ||
        (parameterCount == 1 && !AddEventArgument(invocation, GetManagedMethodParamType(method.method, 0), event, source)))
    {
        ReportUnusableMethod(behaviour, event);
        return;
    }
    // The earlier setting is put back instead of plain false, so that an event fired from inside a
    // handler does not lift the ban while the outer handler still runs.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = invocation.Invoke(&exception);
    SetImmediateDestroyForbidden(wasForbidden);
    // The call itself may have ended the script instance, so it is fetched again before the return
    // value is started as a coroutine.
    if (result != nullptr && exception == nullptr && behaviour.GetInstance() != nullptr)
        behaviour.StartCoroutineFromMethodResult(method, result);
}

// The passes of a forward interval: one, or one per loop up to toTime for a looping clip.
// More passes than this in one step would fire each event millions of times in one frame; the
// count is also kept inside int.
constexpr float kMaxEventPasses = 1 << 20;

// With a period of 2 and a toTime of 5, a looping clip gets floor(2.5) + 1 = 3 passes, at offsets
// 0, 2 and 4.
int CountPasses(const AnimationClip& clip, float period, float toTime)
{
    // Written as a negated comparison so that a NaN period or time also ends in the single pass.
    // The zero test protects the division below.
    if (!(period < toTime) || !clip.IsLooping() || period == 0.0f)
        return 1;
    const float passes = std::floor(toTime / period) + 1.0f;
    // The limit is applied while the value is still a float, since converting a float outside the
    // range of int is undefined.
    return passes < 1.0f ? 0 : int(std::min(passes, kMaxEventPasses));
}

// Forward, a pass whose last event lies at or before the start time fires nothing: skip them,
// so a long-running looping state costs only the passes the step crosses.
int FirstForwardPass(const dynamic_array<AnimationEvent>& events, float period, float fromTime, int passes)
{
    if (passes <= 1 || events.empty() || !(period > 0.0f))
        return 0;
    // Relies on the last event being the latest. With a period of 2, a last event at 1.5 and a
    // start at 9, floor(3.75) = 3 skips passes 0 to 2. Pass 3 ends at 7.5 and fires nothing
    // either: rounding down errs towards visiting a pass too many.
    const float first = std::floor((fromTime - events.back().time) / period);
    return first <= 0.0f ? 0 : int(std::min(first, float(passes)));
}
}

bool FireAnimationEvent(AnimationEvent& event, Component& component, const AnimationEventSource& source)
{
    // The answer tells whether the object was active, not whether a method was found or its call
    // succeeded.
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    // By index: a handler may add components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component& candidate = gameObject->GetComponentAtIndex(i);
        // The class ID test is what makes the cast below valid.
        if (candidate.GetClassID() != kEventReceiverClassID)
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(candidate);
        if (behaviour.GetInstance() == nullptr)
            continue;
        ScriptMethodRef method = LazyMethodCache::Find(behaviour.GetScriptClass(), event.functionName.c_str());
        if (!method)
            continue;
        CallEventMethod(behaviour, method, event, source);
    }
    return true;
}

void FireAnimationEvents(AnimationClip& clip, Component& component, const AnimatorStateInfo* stateInfo, const AnimatorClipInfo* clipInfo,
                         bool reverse, float fromTime, float toTime)
{
    if (fromTime == toTime || (fromTime < toTime && reverse))
        return;
    // Both loops below break at the first event beyond the interval, so the events must be in
    // ascending order of time; otherwise later ones would be missed.
    dynamic_array<AnimationEvent>& events = clip.GetEvents();
    const float period = clip.GetMotionDuration();
    const int passes = CountPasses(clip, period, toTime);
    AnimationEventSource source;
    source.stateInfo = stateInfo;
    source.clipInfo = clipInfo;
    const bool forward = fromTime < toTime;
    for (int pass = forward ? FirstForwardPass(events, period, fromTime, passes) : 0; pass < passes; ++pass)
    {
        const float offset = float(pass) * period;
        if (forward)
        {
            for (size_t i = 0; i < events.size(); ++i)
            {
                // A step from 1.8 to 2.3 with a period of 2 and events at 0.2 and 1.9 makes two
                // passes: the first fires 1.9, the second fires 0.2 at 2.2 and stops at 3.9.
                const float t = offset + events[i].time;
                if (t > toTime)
                    break;
                // Leaving out the start and taking in the end makes an event on the border of two
                // steps fire once, in the step that reaches it.
                if (fromTime < t)
                    FireAnimationEvent(events[i], component, source);
            }
            continue;
        }
        // Testing before the decrement lets the unsigned index reach 0 and still end the loop.
        for (size_t i = events.size(); i-- > 0;)
        {
            const float t = events[i].time - offset;
            if (toTime <= t && t < fromTime)
                FireAnimationEvent(events[i], component, source);
            if (t <= toTime)
                break;
        }
    }
}
