#pragma once
#include "Game/Tween/TweenEnums.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"

// The easing curves: (start, end, t) -> value, in single precision. A static class whose methods
// the runners' easing delegates call.
namespace Game
{
struct EasingFunction : VDelegate
{
    using Signature = float(float, float, float);
};

struct EasingCurves : VObject
{
    static float QuadIn(float s, float e, float t);
    static float QuadOut(float s, float e, float t);
    static float QuadInOut(float s, float e, float t);
    static float CubicIn(float s, float e, float t);
    static float CubicOut(float s, float e, float t);
    static float CubicInOut(float s, float e, float t);
    static float QuartIn(float s, float e, float t);
    static float QuartOut(float s, float e, float t);
    static float QuartInOut(float s, float e, float t);
    static float QuintIn(float s, float e, float t);
    static float QuintOut(float s, float e, float t);
    static float QuintInOut(float s, float e, float t);
    static float SineIn(float s, float e, float t);
    static float SineOut(float s, float e, float t);
    static float SineInOut(float s, float e, float t);
    static float ExpoIn(float s, float e, float t);
    static float ExpoOut(float s, float e, float t);
    static float ExpoInOut(float s, float e, float t);
    static float CircIn(float s, float e, float t);
    static float CircOut(float s, float e, float t);
    static float CircInOut(float s, float e, float t);
    static float Linear(float s, float e, float t);
    static float Spring(float s, float e, float t);
    static float BounceIn(float s, float e, float t);
    static float BounceOut(float s, float e, float t);
    static float BounceInOut(float s, float e, float t);
    static float BackIn(float s, float e, float t);
    static float BackOut(float s, float e, float t);
    static float BackInOut(float s, float e, float t);
    static float ElasticIn(float s, float e, float t);
    static float ElasticOut(float s, float e, float t);
    static float ElasticInOut(float s, float e, float t);

    // The curve of the number as a plain function; null from 32 on.
    using Curve = float (*)(float, float, float);
    static Curve CurveOf(int32_t easing);
    // A new easing delegate on the curve of the number; null from 32 on.
    static EasingFunction* NewEasingFunction(int32_t easing);
};

void RegisterEasingCurves(const char* image);
}
