/*
 * Runs one tween as a component, from its argument table to its removal. AttachRunner registers
 * the table and adds the component; Awake reads the table, Start waits out the delay, and BeginRun
 * prepares the tween and sets running. From then on Update or FixedUpdate calls Step until
 * progress reaches its end. Complete then applies the end value and either releases the runner or
 * loops it through RestartRoutine, which comes back to BeginRun. The static registry holds the
 * tables, and Release takes the runner's own out again.
 */
#include "Game/Tween/TweenRunner.h"

#include <cmath>

#include "Game/Tween/TweenMessages.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace Game
{
namespace
{
using namespace TweenKeys;

// StartCoroutineByName is given these texts, so they have to follow the names of the member
// functions.
inline constexpr char kDelayRoutine[] = "DelayRoutine";
inline constexpr char kRestartRoutine[] = "RestartRoutine";


// The families whose appliers never ease.
bool IsUneasedFamily(VString* family)
{
    return Vaxo::StringEquals(family, Key<kOneShot>()) || Vaxo::StringEquals(family, Key<kShake>()) || Vaxo::StringEquals(family, Key<kPunch>());
}

// The registry position of a table, by identity: a table is equal only to itself, and a search
// through Equals would dispatch a call per entry.
int32_t RegistryIndexOf(TweenArgs* table)
{
    VSystemArrayList* registry = TweenRunner::registry;
    for (int32_t i = 0; registry != nullptr && i < registry->get_Count(); ++i)
        if (registry->get_Item(i) == table)
            return i;
    return -1;
}

bool ValuesEqual(VObject* a, VObject* b) { return a == b || (a != nullptr && b != nullptr && Vaxo::ObjectEquals(a, b)); }

// Whether the other table has every entry of the own one with an equal value (ids aside) and no more.
bool SameTables(TweenArgs* own, TweenArgs* other)
{
    // With equal counts it is enough to look up the own keys: an extra key on the other side would
    // mean that one of them is missing there.
    if (own->get_Count() != other->get_Count())
        return false;
    bool same = true;
    // The callback cannot end the walk, so after the first difference the flag turns the remaining
    // entries into quick returns.
    own->ForEachEntry([&same, other](VObject* key, VObject* value) {
        if (!same)
            return;
        if (!other->ContainsKey(key))
            same = false;
        else if (!ValuesEqual(value, other->get_Item(key)) && !Vaxo::ObjectEquals(key, Key<kId>()))
            same = false;
    });
    return same;
}
}

TweenRunner* TweenRunner::AttachRunner(GameObject* target, TweenArgs* tweenArgs)
{
    Vaxo::CheckNotNull(target);
    Vaxo::CheckNotNull(tweenArgs);
    // An id or target supplied by the caller is kept; only missing ones are filled in, and this
    // changes the caller's table itself.
    if (!HasArg<kId>(tweenArgs))
        SetArg<kId>(tweenArgs, MakeTweenId());
    if (!HasArg<kTarget>(tweenArgs))
        SetArg<kTarget>(tweenArgs, target);
    if (registry == nullptr)
        registry = Vaxo::New<VSystemArrayList>();
    // Has to come before AddComponent, which runs Awake at once: Awake calls ReadArgs and gives
    // the runner up if no table was found.
    registry->Insert(0, tweenArgs);
    return target->AddComponent<TweenRunner>();
}

void TweenRunner::Awake()
{
    ReadArgs();
    previousRealTime = QuorlEngine::Time::get_realtimeSinceStartup();
    if (args == nullptr)
    {
        QuorlEngine::Debug::LogError(TweenMessages::kNoTable, this);
        Destroy(this);
    }
}

VIterator TweenRunner::Start()
{
    if (args == nullptr)
        co_return;
    // Start goes on to BeginRun only after the nested routine has ended. Without a delay the run
    // begins in the same call.
    if (delay > 0.0f)
        co_yield StartCoroutineByName(Key<kDelayRoutine>());
    BeginRun();
}

VIterator TweenRunner::DelayRoutine()
{
    delayStartTime = QuorlEngine::Time::get_time();
    co_yield QuorlEngine::WaitForSeconds::New(delay);
    // When Start waits on this routine, Start itself begins the run afterwards. When OnEnable
    // started it through RestartDelay, no caller goes on, so the routine has to do it. The flag
    // tells the two apart and keeps the run from beginning twice.
    if (pausedDuringDelay)
    {
        pausedDuringDelay = false;
        BeginRun();
    }
}

VIterator TweenRunner::RestartRoutine()
{
    if (delay > 0.0f)
    {
        delayStartTime = QuorlEngine::Time::get_time();
        co_yield QuorlEngine::WaitForSeconds::New(delay);
    }
    // Set before BeginRun so that the conflict search and PrepareTargets are skipped: a loop pass
    // reuses the targets, applier and easing of the first run.
    restarting = true;
    BeginRun();
}

void TweenRunner::BeginRun()
{
    ResolveKeys();
    // Sent on each pass, since loops come back through here, and before the conflicts are settled
    // or the targets prepared.
    SendResolvedCallback(kHasStartCallback, Key<kStartCallback>());
    if (!restarting)
    {
        ResolveConflicts();
        try
        {
            PrepareTargets();
        }
        catch (const VaxoExceptionWrapper& raised)
        {
            // A wrong-typed argument: what the cast said; the tween cannot run.
            QuorlEngine::Debug::LogError(raised.GetException(), this);
            Release();
        }
        // The preparation may have added a look target.
        ResolveKeys();
        // Leaves running false, so neither Update nor FixedUpdate touches a tween that has nothing
        // to apply.
        if (applier == nullptr)
            return;
        if (easingFunction == nullptr && !IsUneasedFamily(family))
        {
            // Static, so the message appears once for all runners, while the replacement curve is
            // set for each runner that needs it.
            static bool warned = false;
            if (!warned)
                QuorlEngine::Debug::LogError(TweenMessages::kNoCurve, this);
            warned = true;
            easingFunction = EasingCurves::NewEasingFunction(static_cast<int32_t>(EasingCurve::ExpoOut));
        }
    }
    if (Vaxo::StringEquals(family, Key<kOneShot>()))
        audioSource->PlayOneShot(audioSource->get_clip(), 1.0f);
    running = true;
}

// Looks on the same object for a running tween of the same family and operation. If its arguments
// differ, the older tween is released and this one takes over; if they are equal, this one is
// released and the older goes on. A value tween or another operation of the same family ends the
// search. This runner is in the list too, but its running flag is still false, so it does not meet
// itself.
void TweenRunner::ResolveConflicts()
{
    VArrayOf<TweenRunner*>* runners = get_gameObject()->GetComponents<TweenRunner>();
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(runners); ++i)
    {
        TweenRunner* other = Vaxo::ArrayAt<TweenRunner*>(runners, i);
        if (Vaxo::StringEquals(other->family, Key<kValue>()))
            return;
        if (!other->running || !Vaxo::StringEquals(other->family, family))
            continue;
        if (!Vaxo::StringEquals(other->operation, operation))
            return;
        if (!SameTables(args, other->args))
        {
            other->Release();
            return;
        }
        Release();
    }
}

void TweenRunner::Update()
{
    if (!running || usePhysicsStep)
        return;
    // Forward runs end at 1 and reversed ones at 0. A progress that is not a number fails both
    // comparisons and so goes to Complete.
    if ((!reversed && progress < 1.0f) || (reversed && progress > 0.0f))
        Step();
    else
        Complete();
}

void TweenRunner::FixedUpdate()
{
    if (!running || !usePhysicsStep)
        return;
    if ((!reversed && progress < 1.0f) || (reversed && progress > 0.0f))
        Step();
    else
        Complete();
}

// Applies before it advances the time, so the first step shows the starting value. If progress
// then goes from 0.98 to 1.01, that value is not applied: the next call goes to Complete, which
// uses exactly 1.
void TweenRunner::Step()
{
    Apply();
    SendResolvedCallback(kHasUpdateCallback, Key<kUpdateCallback>());
    AdvanceTime();
}

void TweenRunner::AdvanceTime()
{
    if (unscaledTime)
    {
        const float now = QuorlEngine::Time::get_realtimeSinceStartup();
        elapsed += now - previousRealTime;
        previousRealTime = now;
    }
    else
        elapsed += QuorlEngine::Time::get_deltaTime();
    // Elapsed time counts up in both directions. With a duration of 2 and 0.5 elapsed, progress is
    // 0.25 forward and 0.75 reversed.
    progress = reversed ? 1.0f - elapsed / duration : elapsed / duration;
}

void TweenRunner::Complete()
{
    // Stops the stepping while a loop waits out its delay; BeginRun sets it again.
    running = false;
    // A run of no length in a frame of no time has no progress (0/0): it has still ended.
    if (std::isnan(progress))
        progress = reversed ? 0.0f : 1.0f;
    else
        progress = progress > 0.5f ? 1.0f : 0.0f;
    Apply();
    // A value tween hands its values over through the update callback, so the end value just
    // applied needs one more call.
    if (Vaxo::StringEquals(family, Key<kValue>()))
        SendResolvedCallback(kHasUpdateCallback, Key<kUpdateCallback>());
    if (loopMode == LoopMode::None)
        Release();
    else
        Loop();
    // Comes after Release, so the table has left the registry before the receiver runs. A looping
    // tween sends it at the end of each pass.
    SendResolvedCallback(kHasCompleteCallback, Key<kCompleteCallback>());
}

void TweenRunner::Loop()
{
    if (loopMode == LoopMode::Restart)
    {
        elapsed = 0.0f;
        progress = 0.0f;
        // Shows the start value at once, so a loop with a delay waits at the start and not at the
        // end.
        Apply();
        StartCoroutineByName(Key<kRestartRoutine>());
    }
    else if (loopMode == LoopMode::BackAndForth)
    {
        // Progress is left alone: Complete has set it to 1 or 0, which is where the opposite
        // direction starts.
        reversed = !reversed;
        elapsed = 0.0f;
        StartCoroutineByName(Key<kRestartRoutine>());
    }
}

void TweenRunner::OnEnable()
{
    // Enabling also happens when the component is first added; only a return from a pause may
    // restart the delay.
    if (!paused)
        return;
    paused = false;
    if (delay > 0.0f)
    {
        pausedDuringDelay = true;
        RestartDelay();
    }
}

void TweenRunner::RestartDelay() { StartCoroutineByName(Key<kDelayRoutine>()); }

void TweenRunner::Release()
{
    // Copies of a table share its id, so the own table goes first, by identity; by id only when
    // the own one is no longer registered.
    int32_t index = args != nullptr ? RegistryIndexOf(args) : -1;
    for (int32_t i = 0; index < 0 && registry != nullptr && i < registry->get_Count(); ++i)
        if (ValuesEqual(ArgValue<kId>(static_cast<TweenArgs*>(registry->get_Item(i))), id))
            index = i;
    if (index >= 0)
        registry->RemoveAt(index);
    Destroy(this);
}

// Notes which optional keys are present as bits, so Step tests a bit instead of searching the
// table each frame. A callback key added later goes unnoticed until this runs again.
void TweenRunner::ResolveKeys()
{
    resolvedKeys = 0;
    if (args == nullptr)
        return;
    if (HasArg<kStartCallback>(args))
        resolvedKeys |= kHasStartCallback;
    if (HasArg<kUpdateCallback>(args))
        resolvedKeys |= kHasUpdateCallback;
    if (HasArg<kCompleteCallback>(args))
        resolvedKeys |= kHasCompleteCallback;
    if (HasArg<kLookAt>(args))
        resolvedKeys |= kHasLookAt;
}

void TweenRunner::SendResolvedCallback(ResolvedKey callback, VString* callbackKey)
{
    if ((resolvedKeys & callback) != 0)
        SendCallback(callbackKey);
}

// Finds the companions by joining texts: "updatecallback" gives "updatecallbacktarget" for the
// receiver and "updatecallbackparam" for the argument. Without a receiver entry the message goes
// to the runner's own object. Tables marked "childcopy" send nothing.
void TweenRunner::SendCallback(VString* callbackKey)
{
    if (!args->ContainsKey(callbackKey) || HasArg<kChildCopy>(args))
        return;
    VObject* receiverValue = args->get_Item(Vaxo::StringConcat(callbackKey, Key<kTarget>()));
    GameObject* receiver = args->ContainsKey(Vaxo::StringConcat(callbackKey, Key<kTarget>()))
                               ? static_cast<GameObject*>(Vaxo::CastClass(receiverValue, Vaxo::ClassOfType<GameObject*>()))
                               : get_gameObject();
    Vaxo::CheckNotNull(receiver);
    VObject* message = args->get_Item(callbackKey);
    if (message == nullptr || message->klass != Vaxo::ClassOfType<VString*>())
    {
        QuorlEngine::Debug::LogError(TweenMessages::kCallbackNotText, this);
        Destroy(this);
        return;
    }
    VObject* parameter = args->get_Item(Vaxo::StringConcat(callbackKey, Key<kParam>()));
    // With DontRequireReceiver, a receiver that has no method of that name is not reported as an
    // error.
    receiver->SendMessage(static_cast<VString*>(message), parameter, QuorlEngine::SendMessageOptions::DontRequireReceiver);
}
}
