/*
 * Runs a fixed set of vector animations without allocating after setup. Add claims a free record
 * and appends its index to the active list; Update walks that list and lets Advance count down the
 * delay, evaluate the curve and then move the clock. When a pass runs out, Advance either restarts
 * it, swapping the ends for a ping-pong, or removes the tween. A record's active flag and its
 * entry in the active list must change together, as Add and Remove do. EaseVector holds the curve
 * mathematics and touches no pool state.
 */
#include "Game/Sprites/Vector3TweenPool.h"

#include <cmath>

#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/IndexList.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kBackEaseOvershoot = 1.70158f;
constexpr float kInOutBack = 2.5949094f;

// Four parabolas of equal steepness, each shifted so that the curve meets 1 between bounces. At T
// = 0.5 the second one applies: u is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
float Bounce(float T)
{
    if (T < 0.36363637f)
        return 7.5625f * T * T;
    if (T < 0.72727275f)
    {
        const float u = T - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (T < 0.90909094f)
    {
        const float u = T - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = T - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

// start + change * f, inline: the pool runs it for every tween of every frame.
Vector3 Along(Vector3 start, Vector3 change, float f) { return {start.x + change.x * f, start.y + change.y * f, start.z + change.z * f}; }

// The fraction of the change curve `easing` has covered at T (t / duration) and H (t / (duration / 2)).
float EaseFraction(EaseKind easing, float T, float H)
{
    switch (easing)
    {
        case EaseKind::Linear: return T;
        // H runs from 0 to 2 over the pass, so 1 is the midpoint where the halves join at 0.5. H =
        // 0.5 gives 0.125 and H = 1.5 gives 0.875, its mirror image.
        case EaseKind::InOutQuad: return H < 1.0f ? H * H / 2.0f : -((H - 1.0f) * ((H - 1.0f) - 2.0f) - 1.0f) / 2.0f;
        case EaseKind::InQuad: return T * T;
        case EaseKind::OutQuad: return -(T * (T - 2.0f));
        case EaseKind::InOutCubic: return H < 1.0f ? H * H * H / 2.0f : ((H - 2.0f) * (H - 2.0f) * (H - 2.0f) + 2.0f) / 2.0f;
        case EaseKind::OutBounce: return Bounce(T);
        // Dips below 0 before it rises: T = 0.5 gives about -0.088, so the value first moves away
        // from the end. Callers must not expect fractions within 0 to 1.
        case EaseKind::InBack: return T * T * ((kBackEaseOvershoot + 1.0f) * T - kBackEaseOvershoot);
        case EaseKind::OutBack: return (T - 1.0f) * (T - 1.0f) * ((kBackEaseOvershoot + 1.0f) * (T - 1.0f) + kBackEaseOvershoot) + 1.0f;
        case EaseKind::InOutBack:
            return H < 1.0f ? H * H * ((kInOutBack + 1.0f) * H - kInOutBack) / 2.0f
                            : ((H - 2.0f) * (H - 2.0f) * ((kInOutBack + 1.0f) * (H - 2.0f) + kInOutBack) + 2.0f) / 2.0f;
        // EaseVector sends this kind to OutElastic before it gets here; the case only completes
        // the switch.
        case EaseKind::OutElastic: break;
    }
    return 0.0f;
}

// The elastic curve runs on the x components only and sets all three to the result.
Vector3 OutElastic(Vector3 start, Vector3 end, float t, float T, float duration)
{
    if (t == 0.0f)
        return start;
    // The formula does not land exactly on the end: at T = 1 about 1/2048 of the change would
    // remain, so the end is returned outright.
    if (T == 1.0f)
        return end;
    const float change = end.x - start.x;
    const float p = 0.3f * duration;
    // A quarter of the period p, which makes the sine start at -1 and cancel the added change, so
    // the curve leaves from start.x.
    const float s = p * 0.25f;
    const float v = start.x + change + change * std::pow(2.0f, -10.0f * T) * std::sin((T * duration - s) * 6.2831855f / p);
    return {v, v, v};
}

// The record's current value and whether the pass has run out; a pass of no length ends at once
// on its end value.
bool Evaluate(Vector3Tween& tween)
{
    // Written as a negated comparison so that a NaN duration also ends at once, along with zero
    // and negative ones.
    if (!(tween.duration > 0.0f))
    {
        tween.current = tween.end;
        return true;
    }
    float ratio = tween.elapsed / tween.duration;
    ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
    const bool finished = ratio == 1.0f;
    // The last step passes the duration itself instead of an elapsed time that has overshot it, so
    // T is exactly 1. The old current value goes in as the result for an unknown easing kind.
    tween.current = EaseVector(tween.easing, tween.start, tween.end, finished ? tween.duration : tween.elapsed, tween.duration, tween.current);
    return finished;
}
}

// Neither clamps t nor checks the duration, by which it divides; Evaluate does both checks before
// its call, and a direct caller needs a positive duration.
Vector3 EaseVector(int32_t easing, Vector3 start, Vector3 end, float t, float duration, Vector3 unchanged)
{
    const float T = t / duration;
    if (easing == static_cast<int32_t>(EaseKind::OutElastic))
        return OutElastic(start, end, t, T, duration);
    if (easing < static_cast<int32_t>(EaseKind::Linear) || easing > static_cast<int32_t>(EaseKind::OutElastic))
        return unchanged;
    const Vector3 change = {end.x - start.x, end.y - start.y, end.z - start.z};
    return Along(start, change, EaseFraction(static_cast<EaseKind>(easing), T, t / (duration / 2.0f)));
}

Vector3TweenPool* Vector3TweenPool::New(int32_t capacity)
{
    auto* pool = Vaxo::New<Vector3TweenPool>();
    pool->Init(capacity);
    return pool;
}

void Vector3TweenPool::Init(int32_t count)
{
    capacity = count;
    useFixedStep = false;
    fixedStep = 1.0f / 60.0f;
    Reset();
}

// Replaces both arrays together, so flags and list agree. Every id handed out before is void
// afterwards. Needs capacity to be set, which is why Init calls it last.
void Vector3TweenPool::Reset()
{
    records = Vaxo::NewArrayOf<Vector3Tween>(capacity);
    activeList = Vaxo::NewArrayOf<int32_t>(capacity);
    activeCount = 0;
}

// Returns the lowest free index, so the id of a finished tween is soon reused; an owner that keeps
// an old id may reach someone else's tween.
int32_t Vector3TweenPool::FindFree()
{
    const Vector3Tween* all = VArrayElements<Vector3Tween>(records);
    for (int32_t i = 0; i < capacity; ++i)
        if (!all[i].active)
            return i;
    return -1;
}

// Returns -1 when all records are taken, and the caller must not pass that on as an id. The
// current value is not written here; the next Update sets it.
TweenId Vector3TweenPool::Add(int32_t easing, Vector3 start, Vector3 end, float duration, float delay)
{
    const int32_t id = FindFree();
    if (id < 0)
        return -1;
    Vector3Tween& tween = VArrayElements<Vector3Tween>(records)[id];
    tween.active = true;
    tween.easing = easing;
    tween.start = start;
    tween.end = end;
    tween.duration = duration;
    tween.delay = delay;
    tween.elapsed = 0.0f;
    tween.loops = 1;
    tween.pingPong = false;
    // Always has room: the list is as long as the records, and an active record is listed once.
    VArrayElements<int32_t>(activeList)[activeCount++] = id;
    return id;
}

// The scalar travels in x, so read it back as GetCurrent(id).x.
TweenId Vector3TweenPool::AddScalarTween(int32_t easing, float from, float to, float duration, float delay)
{
    return Add(easing, Vector3 { from, 0.0f, 0.0f }, Vector3 { to, 0.0f, 0.0f }, duration, delay);
}

void Vector3TweenPool::Remove(TweenId id)
{
    Vector3Tween& tween = Vaxo::ArrayAt<Vector3Tween>(records, id);
    // Makes a second removal harmless, since the index has already left the list.
    if (!tween.active)
        return;
    tween.active = false;
    RemoveFromIndexList(VArrayElements<int32_t>(activeList), activeCount, id);
}

void Vector3TweenPool::SetLoops(TweenId id, int32_t n)
{
    Vector3Tween& tween = Vaxo::ArrayAt<Vector3Tween>(records, id);
    // Loops count single passes, so 3 round trips become 6. A negative n is kept as it is and
    // repeats without end.
    tween.loops = tween.pingPong && n > 0 ? 2 * n : n;
}

void Vector3TweenPool::SetPingPong(TweenId id)
{
    Vector3Tween& tween = Vaxo::ArrayAt<Vector3Tween>(records, id);
    // Without this check a second call would double the passes again. With it, SetLoops(3) and
    // SetPingPong give 6 in either order.
    if (tween.pingPong)
        return;
    // One pass there and one back count as two passes.
    tween.loops *= 2;
    tween.pingPong = true;
}

Vector3 Vector3TweenPool::GetCurrent(TweenId id) { return Vaxo::ArrayAt<Vector3Tween>(records, id).current; }

bool Vector3TweenPool::IsActive(TweenId id) { return Vaxo::ArrayAt<Vector3Tween>(records, id).active; }

void Vector3TweenPool::Update()
{
    // Both element pointers are kept for the whole walk, which holds because nothing in Advance
    // calls Reset, the method that replaces the arrays.
    const int32_t* list = VArrayElements<int32_t>(activeList);
    Vector3Tween* all = VArrayElements<Vector3Tween>(records);
    // A tween removed at its end shifts the later ones down into its place, which is then the next to run.
    for (int32_t at = 0; at < activeCount;)
    {
        const TweenId id = list[at];
        Advance(all[id], useFixedStep ? fixedStep : QuorlEngine::Time::get_deltaTime(), id);
        // The bound is tested first: once the last listed tween is removed, its place lies beyond
        // the active count.
        if (at < activeCount && list[at] == id)
            ++at;
    }
}

void Vector3TweenPool::Advance(Vector3Tween& tween, float step, TweenId id)
{
    if (tween.delay > 0.0f)
    {
        // Time left over from the delay is not carried into the pass. A delay of 0.05 with steps
        // of 0.02 takes three updates, and easing begins on the fourth.
        tween.delay -= step;
        tween.current = tween.start;
        return;
    }
    if (!Evaluate(tween))
    {
        // The clock moves after the evaluation, so the first running update shows the start. A
        // duration of 0.1 with steps of 0.05 evaluates at 0, 0.05 and 0.1, and ends on the third.
        tween.elapsed += step;
        return;
    }
    // Negative counts are left alone and so never reach 0. A count of 0 set by SetLoops ends after
    // the running pass, just as 1 does.
    if (tween.loops >= 1)
        --tween.loops;
    if (tween.loops == 0)
    {
        // The record keeps its end value, so GetCurrent still returns it until Add reuses the
        // record and an Update writes to it.
        Remove(id);
        return;
    }
    tween.elapsed = 0.0f;
    if (tween.pingPong)
    {
        const Vector3 swapped = tween.start;
        tween.start = tween.end;
        tween.end = swapped;
    }
}

void RegisterEaseKind(const char* image)
{
    Vaxo::Enum<EaseKind>(image, "Game", "EaseKind")
        .Value("Linear", EaseKind::Linear)
        .Value("InOutQuad", EaseKind::InOutQuad)
        .Value("InQuad", EaseKind::InQuad)
        .Value("OutQuad", EaseKind::OutQuad)
        .Value("InOutCubic", EaseKind::InOutCubic)
        .Value("OutBounce", EaseKind::OutBounce)
        .Value("InBack", EaseKind::InBack)
        .Value("OutBack", EaseKind::OutBack)
        .Value("InOutBack", EaseKind::InOutBack)
        .Value("OutElastic", EaseKind::OutElastic);
}

void RegisterVector3TweenPool(const char* image)
{
    Vaxo::ValueType<Vector3Tween>(image, "Game", "Vector3Tween")
        VAXO_FIELDS(Vector3Tween, active, pingPong, loops, easing, start, end, current, delay, duration, elapsed)
        .HoldsNoReferences();
    Vaxo::Class<Vector3TweenPool>(image, "Game", "Vector3TweenPool")
        VAXO_FIELDS(Vector3TweenPool, useFixedStep, fixedStep, capacity, records, activeCount, activeList)
        VAXO_METHODS(Vector3TweenPool, Init, Reset, FindFree, Add, AddScalarTween, Remove, SetLoops, SetPingPong)
        VAXO_METHODS(Vector3TweenPool, GetCurrent, IsActive, Update);
}
}
