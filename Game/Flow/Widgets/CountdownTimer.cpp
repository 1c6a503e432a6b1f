/*
 * Counts seconds down in Update and calls a delegate when they run out. StartCountdown arms a
 * timer, Update disarms it before calling back and then re-arms a repeating one or drops the
 * callback. Two static events reach the subscribed timers at once; Pause and Resume each swap the
 * timer's subscription to the opposite event. Kill, which OnDestroy also runs, takes the timer off
 * both events.
 */
#include "Game/Flow/Widgets/CountdownTimer.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
constexpr char kTimerObjectName[] = "CountdownTimer";

void AddToEvent(TimerCallback*& event, TimerCallback* added) { event = static_cast<TimerCallback*>(Vaxo::CombineDelegates(event, added)); }
void RemoveFromEvent(TimerCallback*& event, TimerCallback* removed) { event = static_cast<TimerCallback*>(Vaxo::RemoveDelegate(event, removed)); }
void InvokeWhenSet(TimerCallback* event)
{
    // An event without subscribers is null. The pointer is passed by value, so handlers may
    // reassign the static event while this call runs.
    if (event != nullptr)
        Vaxo::InvokeDelegate<void>(event);
}
}

CountdownTimer* CountdownTimer::Create()
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8(kTimerObjectName));
    return object->AddComponent<CountdownTimer>();
}

CountdownTimer* CountdownTimer::After(TimerCallback* callback, float delay)
{
    // Callers that keep the result must allow for null, for instance with a delay of 0.
    if (delay <= 0.0f || callback == nullptr)
        return nullptr;
    CountdownTimer* timer = Create();
    // The wrapper runs the callback first and destroys the timer's object afterwards, so the timer
    // still exists during the callback. Restarting this timer from its callback does not save it
    // from being destroyed.
    auto callThenRemove = Vaxo::Closure<TimerCallback>([callback, timer] {
        Vaxo::InvokeDelegate<void>(callback);
        QuorlEngine::Object::Destroy(timer->get_gameObject());
    });
    timer->StartCountdown(static_cast<TimerCallback*>(callThenRemove), false, delay);
    return timer;
}

void CountdownTimer::StartCountdown(TimerCallback* newCallback, bool repeats, float seconds)
{
    // Update compares this frame number with the current one to notice a restart made from inside
    // the callback.
    startFrame = QuorlEngine::Time::get_frameCount();
    callback = newCallback;
    remaining = interval = seconds;
    repeat = repeats;
    // isPaused is left alone: a countdown started on a paused timer waits for Resume.
    isActive = true;
}

void CountdownTimer::Stop()
{
    // A timer stopped while paused keeps Resume subscribed until the next resume.
    callback = nullptr;
    isActive = repeat = isPaused = false;
}

void CountdownTimer::SetPausable(bool pausable)
{
    isPausable = pausable;
    // Both handlers come off first, so repeated calls never pile up subscriptions. The one added
    // back depends on isPaused, since a paused timer has to hear the next ResumeAll.
    Unsubscribe();
    if (!pausable)
        return;
    if (isPaused)
        add_ResumeAllRequested(ResumeHandler());
    else
        add_PauseAllRequested(PauseHandler());
}

void CountdownTimer::Pause()
{
    // Clearing before adding means that pausing twice still leaves a single Resume subscription.
    Unsubscribe();
    add_ResumeAllRequested(ResumeHandler());
    isPaused = true;
}

void CountdownTimer::Resume()
{
    Unsubscribe();
    add_PauseAllRequested(PauseHandler());
    isPaused = false;
}

void CountdownTimer::Kill()
{
    Unsubscribe();
    isActive = false;
    callback = nullptr;
    QuorlEngine::Object::Destroy(get_gameObject());
}

void CountdownTimer::PauseAll() { InvokeWhenSet(PauseAllRequested); }
void CountdownTimer::ResumeAll() { InvokeWhenSet(ResumeAllRequested); }

void CountdownTimer::Awake()
{
    // A new timer idles until StartCountdown, but already listens for PauseAll.
    isPaused = isActive = false;
    Unsubscribe();
    add_PauseAllRequested(PauseHandler());
}

void CountdownTimer::Update()
{
    if (isPaused || !isActive)
        return;
    // With 0.5 s left and frames of 0.2 s, remaining goes 0.3, 0.1, -0.1, and the callback runs on
    // the third frame.
    remaining -= QuorlEngine::Time::get_deltaTime();
    if (remaining > 0.0f)
        return;
    // Cleared before the callback, so that a StartCountdown made inside it can set the flag again
    // without being overwritten.
    isActive = false;
    if (callback != nullptr)
        Vaxo::InvokeDelegate<void>(callback);
    // Started again during this frame (by its own callback, say): the new countdown stands.
    if (QuorlEngine::Time::get_frameCount() == startFrame)
        return;
    // The flag is read after the callback, so a callback that calls Stop ends a repeating timer.
    if (repeat)
    {
        // The overshoot of this frame is dropped: the next period is a whole interval.
        remaining = interval;
        isActive = true;
    }
    else
        callback = nullptr;
}

// However the object is destroyed, its handlers must leave the static events, or a later PauseAll
// would call into a destroyed timer.
void CountdownTimer::OnDestroy() { Kill(); }

void CountdownTimer::add_callback(TimerCallback* added) { AddToEvent(callback, added); }
void CountdownTimer::remove_callback(TimerCallback* removed) { RemoveFromEvent(callback, removed); }
void CountdownTimer::add_PauseAllRequested(TimerCallback* handler) { AddToEvent(PauseAllRequested, handler); }
void CountdownTimer::remove_PauseAllRequested(TimerCallback* handler) { RemoveFromEvent(PauseAllRequested, handler); }
void CountdownTimer::add_ResumeAllRequested(TimerCallback* handler) { AddToEvent(ResumeAllRequested, handler); }
void CountdownTimer::remove_ResumeAllRequested(TimerCallback* handler) { RemoveFromEvent(ResumeAllRequested, handler); }

void CountdownTimer::Unsubscribe()
{
    remove_PauseAllRequested(PauseHandler());
    remove_ResumeAllRequested(ResumeHandler());
}

// The timer stores no bound delegate, so Unsubscribe relies on RemoveDelegate finding an equal
// one, bound to the same timer and method.
TimerCallback* CountdownTimer::PauseHandler() { return Vaxo::Bind<TimerCallback, &CountdownTimer::Pause>(this); }
TimerCallback* CountdownTimer::ResumeHandler() { return Vaxo::Bind<TimerCallback, &CountdownTimer::Resume>(this); }

void RegisterCountdownTimerClasses(const char* image)
{
    Vaxo::Delegate<TimerCallback>(image, "Game", "TimerCallback");
    Vaxo::Class<CountdownTimer, QuorlEngine::MonoBehaviour>(image, "Game", "CountdownTimer")
        .Field<&CountdownTimer::repeat>("repeat", kVFieldAttrPrivate)
        .Field<&CountdownTimer::isPaused>("isPaused", kVFieldAttrPrivate)
        .Field<&CountdownTimer::isPausable>("isPausable", kVFieldAttrPrivate)
        .Field<&CountdownTimer::interval>("interval", kVFieldAttrPrivate)
        .Field<&CountdownTimer::startFrame>("startFrame", kVFieldAttrPrivate)
        .Field<&CountdownTimer::callback>("callback", kVFieldAttrPrivate)
        .Field<&CountdownTimer::remaining>("remaining", kVFieldAttrPrivate)
        .Field<&CountdownTimer::isActive>("isActive", kVFieldAttrPrivate)
        .StaticField<&CountdownTimer::PauseAllRequested>("PauseAllRequested", kVFieldAttrPrivate)
        .StaticField<&CountdownTimer::ResumeAllRequested>("ResumeAllRequested", kVFieldAttrPrivate)
        VAXO_METHODS(CountdownTimer, Create, After, StartCountdown, Stop, SetPausable, Pause, Resume, Kill, PauseAll)
        VAXO_METHODS(CountdownTimer, ResumeAll, get_remaining, set_remaining, get_isActive, set_isActive)
        VAXO_METHODS(CountdownTimer, get_isPausable, add_callback, remove_callback, add_PauseAllRequested)
        VAXO_METHODS(CountdownTimer, remove_PauseAllRequested, add_ResumeAllRequested, remove_ResumeAllRequested);
}
}
