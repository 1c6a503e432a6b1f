/*
 * Control calls reach runners in two steps: the registry supplies target objects, and each target
 * supplies its runner components, which are then released, paused or resumed. Forms given an
 * object skip the first step, and the short forms pass false for the children flag. Calls that may
 * release runners work from a list of targets gathered beforehand, because the registry can change
 * under them. Counting follows two sources: registry tables for the whole game, components for a
 * single object.
 */
#include <vector>

#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

// Stop, pause, resume and count: every registered tween, an object's tweens, those whose kind
// starts with a selector, or those of a name; the children forms walk the hierarchy depth first.
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::GameObject;

// The text must equal the name under which TweenClasses.cpp declares the coroutine method.
inline constexpr char kDelayRoutineName[] = "DelayRoutine";

int32_t RegistryCount() { return TweenRunner::registry != nullptr ? TweenRunner::registry->get_Count() : 0; }

// The registry is not tested for null here, so the index must come from a loop bounded by
// RegistryCount.
TweenArgs* RegisteredTable(int32_t index) { return static_cast<TweenArgs*>(TweenRunner::registry->get_Item(index)); }

// The live target of a table, or null (a destroyed target is skipped until a stop-all drops it).
GameObject* LiveTargetOf(TweenArgs* table)
{
    auto* target = static_cast<GameObject*>(Vaxo::IsInstance(ArgValue<kTarget>(table), Vaxo::ClassOfType<GameObject*>()));
    return QuorlEngine::Object::op_Implicit(target) ? target : nullptr;
}

// The targets of every table, gathered first so that releases during the walk skip none. The
// list lives in a managed array, where the collector sees it.
VArrayOf<GameObject*>* CollectTargets()
{
    // Dead targets leave null slots, which the visit skips. An object with two tables appears
    // twice, so a visitor has to bear being called again for the same runner.
    const int32_t count = RegistryCount();
    VArrayOf<GameObject*>* targets = Vaxo::NewArrayOf<GameObject*>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<GameObject*>(targets, i) = LiveTargetOf(RegisteredTable(i));
    return targets;
}

template<class Visit>
void ForEachCollectedTarget(Visit visit)
{
    VArrayOf<GameObject*>* targets = CollectTargets();
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(targets); ++i)
        if (GameObject* target = Vaxo::ArrayAt<GameObject*>(targets, i))
            visit(target);
}

// Each registered table's target in turn, the registry read again at every step.
template<class Visit>
void ForEachRegisteredTarget(Visit visit)
{
    // The bound is read afresh, so the index stays valid if the list shrinks. A removal would
    // still move the next table into a place already passed and skip it, so use this walk only
    // where nothing is released.
    for (int32_t i = 0; i < RegistryCount(); ++i)
        if (GameObject* target = LiveTargetOf(RegisteredTable(i)))
            visit(target);
}

template<class Visit>
void ForEachRunner(GameObject* target, Visit visit)
{
    Vaxo::CheckNotNull(target);
    // An object may carry several runners, one component per tween, and the array is fetched once
    // before the first visit.
    VArrayOf<TweenRunner*>* runners = target->GetComponents<TweenRunner>();
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(runners); ++i)
        visit(Vaxo::ArrayAt<TweenRunner*>(runners, i));
}

// The object's runners, then (with the flag) its children's, depth first.
template<class Visit>
void ForEachRunnerBelow(GameObject* target, bool includeChildren, Visit visit)
{
    ForEachRunner(target, visit);
    if (!includeChildren)
        return;
    QuorlEngine::Transform* transform = target->get_transform();
    // The recursion passes true, so grandchildren are reached too: a child's whole branch is
    // visited before its next sibling.
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        ForEachRunnerBelow(transform->GetChild(i)->get_gameObject(), true, visit);
}

// Only the enabled flag changes; paused and the remaining delay are left as they are.
void ResumeRunner(TweenRunner* runner) { runner->set_enabled(true); }

VString* TextOrEmpty(VObject* value) { return value != nullptr ? Vaxo::ObjectToString(value) : Vaxo::GetEmptyString(); }

// Whether family followed by operation starts with the selector, letter case ignored.
bool KindMatches(VObject* family, VObject* operation, VString* selector)
{
    Vaxo::CheckNotNull(selector);
    // With family Position and operation To the kind is positionto: the selector POS matches,
    // while to does not, as it is not at the start. A missing part counts as empty text.
    auto* kind = static_cast<VStringMembers*>(Vaxo::StringConcat(TextOrEmpty(family), TextOrEmpty(operation)));
    return static_cast<VStringMembers*>(kind->ToLower())->StartsWith(static_cast<VStringMembers*>(selector)->ToLower());
}
}

bool TweenRunner::MatchesKind(VString* selector) { return KindMatches(family, operation, selector); }

void TweenRunner::PauseRunner()
{
    // A paused runner has already kept the rest of its delay.
    if (paused)
        return;
    // Keeps only the unserved wait: a delay of 3 started at time 10 and paused at 11 becomes 2.
    // The early return above matters because an object with two tables is visited twice, and a
    // second pass would subtract the elapsed time again.
    if (delay > 0.0f)
    {
        delay -= QuorlEngine::Time::get_time() - delayStartTime;
        StopCoroutineByName(Key<kDelayRoutineName>());
    }
    paused = true;
    set_enabled(false);
}

void TweenRunner::Stop()
{
    ForEachCollectedTarget([](GameObject* target) { Stop(target); });
    // Clearing comes after the releases and also drops tables whose target is gone, which the walk
    // skipped.
    if (registry != nullptr)
        registry->Clear();
}

void TweenRunner::Stop(GameObject* target) { Stop(target, false); }
void TweenRunner::Stop(GameObject* target, bool includeChildren)
{
    ForEachRunnerBelow(target, includeChildren, [](TweenRunner* runner) { runner->Release(); });
}
void TweenRunner::Stop(VString* selector)
{
    // The registry is not cleared here, since tweens of other kinds must go on.
    ForEachCollectedTarget([selector](GameObject* target) { Stop(target, selector); });
}
void TweenRunner::Stop(GameObject* target, VString* selector) { Stop(target, selector, false); }
void TweenRunner::Stop(GameObject* target, VString* selector, bool includeChildren)
{
    ForEachRunnerBelow(target, includeChildren, [selector](TweenRunner* runner) {
        if (runner->MatchesKind(selector))
            runner->Release();
    });
}

void TweenRunner::StopNamed(VString* tweenName)
{
    ForEachCollectedTarget([tweenName](GameObject* target) { StopNamed(target, tweenName); });
}
void TweenRunner::StopNamed(GameObject* target, VString* tweenName) { StopNamed(target, tweenName, false); }
void TweenRunner::StopNamed(GameObject* target, VString* tweenName, bool includeChildren)
{
    ForEachRunnerBelow(target, includeChildren, [tweenName](TweenRunner* runner) {
        // The complete name is compared, unlike a selector, which needs only the start of the kind
        // and ignores letter case.
        if (Vaxo::StringEquals(runner->name, tweenName))
            runner->Release();
    });
}

void TweenRunner::Pause()
{
    // Pausing releases nothing, so the live registry can be walked directly.
    ForEachRegisteredTarget([](GameObject* target) { Pause(target); });
}
void TweenRunner::Pause(GameObject* target) { Pause(target, false); }
void TweenRunner::Pause(GameObject* target, bool includeChildren)
{
    ForEachRunnerBelow(target, includeChildren, [](TweenRunner* runner) { runner->PauseRunner(); });
}
void TweenRunner::Pause(VString* selector)
{
    ForEachCollectedTarget([selector](GameObject* target) { Pause(target, selector); });
}
void TweenRunner::Pause(GameObject* target, VString* selector) { Pause(target, selector, false); }
void TweenRunner::Pause(GameObject* target, VString* selector, bool includeChildren)
{
    ForEachRunnerBelow(target, includeChildren, [selector](TweenRunner* runner) {
        if (runner->MatchesKind(selector))
            runner->PauseRunner();
    });
}

void TweenRunner::Resume()
{
    ForEachRegisteredTarget([](GameObject* target) { Resume(target); });
}
void TweenRunner::Resume(GameObject* target) { Resume(target, false); }
void TweenRunner::Resume(GameObject* target, bool includeChildren) { ForEachRunnerBelow(target, includeChildren, &ResumeRunner); }
void TweenRunner::Resume(VString* selector)
{
    ForEachCollectedTarget([selector](GameObject* target) { Resume(target, selector); });
}
void TweenRunner::Resume(GameObject* target, VString* selector) { Resume(target, selector, false); }
void TweenRunner::Resume(GameObject* target, VString* selector, bool includeChildren)
{
    ForEachRunnerBelow(target, includeChildren, [selector](TweenRunner* runner) {
        if (runner->MatchesKind(selector))
            ResumeRunner(runner);
    });
}

// Counts tables, so one whose target was destroyed is still included.
int32_t TweenRunner::Count() { return RegistryCount(); }

int32_t TweenRunner::Count(VString* selector)
{
    int32_t count = 0;
    // The kind is read from the tables and not from runner fields, so no runner or live target is
    // needed.
    for (int32_t i = 0; i < RegistryCount(); ++i)
        count += KindMatches(ArgValue<kFamily>(RegisteredTable(i)), ArgValue<kOperation>(RegisteredTable(i)), selector) ? 1 : 0;
    return count;
}

int32_t TweenRunner::Count(GameObject* target)
{
    int32_t count = 0;
    // Counts the runner components on this object alone, paused ones included; children are not
    // searched.
    ForEachRunner(target, [&count](TweenRunner*) { ++count; });
    return count;
}

int32_t TweenRunner::Count(GameObject* target, VString* selector)
{
    int32_t count = 0;
    ForEachRunner(target, [&count, selector](TweenRunner* runner) { count += runner->MatchesKind(selector) ? 1 : 0; });
    return count;
}
}
