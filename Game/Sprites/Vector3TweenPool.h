#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// The game's allocation-free animation of three-component values: a fixed number of records, each
// easing a Vector3 from its start to its end over a duration after a delay, optionally repeating
// and ping-ponging. The owner calls Update once per frame and reads values with GetCurrent; the
// pool applies them to nothing.
namespace Game
{
// The index of a record in its pool; -1 for none.
using TweenId = int32_t;

struct Vector3Tween
{
    bool active;
    bool pingPong;
    // Passes still to run; negative repeats for ever.
    int32_t loops;
    int32_t easing;
    QuorlEngine::Vector3 start;
    QuorlEngine::Vector3 end;
    QuorlEngine::Vector3 current;
    float delay;
    float duration;
    float elapsed;
};

struct Vector3TweenPool : VObject
{
    using Vector3 = QuorlEngine::Vector3;

    bool useFixedStep;
    float fixedStep;
    int32_t capacity;
    VArrayOf<Vector3Tween>* records;
    int32_t activeCount;
    // Indices of the active records in the order they started; entries from activeCount on are free.
    VArrayOf<int32_t>* activeList;

    static Vector3TweenPool* New(int32_t capacity);
    // Sets the pool up for `count` records (the body of the managed constructor with its capacity).
    void Init(int32_t count);
    void Reset();
    int32_t FindFree();
    TweenId Add(int32_t easing, Vector3 start, Vector3 end, float duration, float delay);
    TweenId AddScalarTween(int32_t easing, float from, float to, float duration, float delay);
    void Remove(TweenId id);
    void SetLoops(TweenId id, int32_t n);
    void SetPingPong(TweenId id);
    Vector3 GetCurrent(TweenId id);
    bool IsActive(TweenId id);
    void Update();

private:
    void Advance(Vector3Tween& tween, float step, TweenId id);
};

// The eased value of a pass at `t` seconds of `duration` (the kinds of EaseKind; any other kind
// gives `unchanged`).
QuorlEngine::Vector3 EaseVector(int32_t easing, QuorlEngine::Vector3 start, QuorlEngine::Vector3 end, float t, float duration,
                                QuorlEngine::Vector3 unchanged);

void RegisterVector3TweenPool(const char* image);
}
