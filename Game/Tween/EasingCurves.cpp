/*
 * Computes a value between a start s and an end e for a progress t, through 32 numbered curves,
 * and hands a curve out as a plain function or as a delegate. The formulas scale the distance e -
 * s and add s, so s may lie above e. Linear and Spring clamp t to 0..1; the others use it as given
 * and expect the caller to keep it there. A curve's number is its place in one table, which both
 * lookups read; registration goes by name instead. No curve keeps state between calls.
 */
#include "Game/Tween/EasingCurves.h"

#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kEasingTwoPi = 6.2831855f;
constexpr float kBackOvershoot = 1.70158f;
// The overshoot plus 1, kept in step with the constant above it: the Back factor is then exactly 1
// at the far end, so the curve arrives on the end value.
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period. It shifts the sine so that the wave starts at -1 for ElasticOut, which
// cancels the added distance and makes the curve begin at s.
constexpr float kElasticQuarter = 0.075f;

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// The elastic oscillation: sin((u - p/4) * 2 pi / p), or its mirror for the In sides.
float ElasticWave(float u, float direction) { return std::sin((u - kElasticQuarter) * (direction * kEasingTwoPi) / kElasticPeriod); }

// The curves by number, and the delegates that call them by number.
struct CurveEntry
{
    EasingCurves::Curve curve;
    VDelegate* (*bind)(VClass*, VObject*);
};

#define QUORL_EASING_ENTRY(name) CurveEntry { &EasingCurves::name, &Vaxo::Bind<&EasingCurves::name> }
// The position in this table is the easing number, from 0 for QuadIn to 31 for ElasticInOut.
// Moving an entry changes the curve that a stored number selects.
const CurveEntry kCurves[kEasingCurveCount] = {
    QUORL_EASING_ENTRY(QuadIn),    QUORL_EASING_ENTRY(QuadOut),    QUORL_EASING_ENTRY(QuadInOut),  QUORL_EASING_ENTRY(CubicIn),
    QUORL_EASING_ENTRY(CubicOut),  QUORL_EASING_ENTRY(CubicInOut), QUORL_EASING_ENTRY(QuartIn),    QUORL_EASING_ENTRY(QuartOut),
    QUORL_EASING_ENTRY(QuartInOut), QUORL_EASING_ENTRY(QuintIn),   QUORL_EASING_ENTRY(QuintOut),   QUORL_EASING_ENTRY(QuintInOut),
    QUORL_EASING_ENTRY(SineIn),    QUORL_EASING_ENTRY(SineOut),    QUORL_EASING_ENTRY(SineInOut),  QUORL_EASING_ENTRY(ExpoIn),
    QUORL_EASING_ENTRY(ExpoOut),   QUORL_EASING_ENTRY(ExpoInOut),  QUORL_EASING_ENTRY(CircIn),     QUORL_EASING_ENTRY(CircOut),
    QUORL_EASING_ENTRY(CircInOut), QUORL_EASING_ENTRY(Linear),     QUORL_EASING_ENTRY(Spring),     QUORL_EASING_ENTRY(BounceIn),
    QUORL_EASING_ENTRY(BounceOut), QUORL_EASING_ENTRY(BounceInOut), QUORL_EASING_ENTRY(BackIn),    QUORL_EASING_ENTRY(BackOut),
    QUORL_EASING_ENTRY(BackInOut), QUORL_EASING_ENTRY(ElasticIn),  QUORL_EASING_ENTRY(ElasticOut), QUORL_EASING_ENTRY(ElasticInOut),
};
#undef QUORL_EASING_ENTRY
}

float EasingCurves::QuadIn(float s, float e, float t) { return (e - s) * t * t + s; }
float EasingCurves::QuadOut(float s, float e, float t) { return -(e - s) * t * (t - 2.0f) + s; }
// The InOut curves double t and give each half of the time half of the distance. From 0 to 100, t
// = 0.25 gives u = 0.5 and 12.5; t = 0.75 gives u = 0.5 after the shift and 87.5. Both branches
// meet at 50.
float EasingCurves::QuadInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return d / 2.0f * u * u + s;
    u -= 1.0f;
    return -d / 2.0f * (u * (u - 2.0f) - 1.0f) + s;
}

float EasingCurves::CubicIn(float s, float e, float t) { return (e - s) * t * t * t + s; }
float EasingCurves::CubicOut(float s, float e, float t)
{
    const float u = t - 1.0f;
    return (e - s) * (u * u * u + 1.0f) + s;
}
float EasingCurves::CubicInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return d / 2.0f * u * u * u + s;
    // Shifts the second half to u = -1..0, where the cube plus 2 climbs from 1 to 2 and the result
    // from the midpoint to the end.
    u -= 2.0f;
    return d / 2.0f * (u * u * u + 2.0f) + s;
}

float EasingCurves::QuartIn(float s, float e, float t) { return (e - s) * t * t * t * t + s; }
float EasingCurves::QuartOut(float s, float e, float t)
{
    const float u = t - 1.0f;
    return -(e - s) * (u * u * u * u - 1.0f) + s;
}
float EasingCurves::QuartInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return d / 2.0f * u * u * u * u + s;
    u -= 2.0f;
    // An even power stays positive for negative u, so the signs are turned round compared with the
    // cubic and quintic forms.
    return -d / 2.0f * (u * u * u * u - 2.0f) + s;
}

float EasingCurves::QuintIn(float s, float e, float t) { return (e - s) * t * t * t * t * t + s; }
float EasingCurves::QuintOut(float s, float e, float t)
{
    const float u = t - 1.0f;
    return (e - s) * (u * u * u * u * u + 1.0f) + s;
}
float EasingCurves::QuintInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return d / 2.0f * u * u * u * u * u + s;
    u -= 2.0f;
    return d / 2.0f * (u * u * u * u * u + 2.0f) + s;
}

float EasingCurves::SineIn(float s, float e, float t)
{
    const float d = e - s;
    return -d * std::cos(t * kHalfPi) + d + s;
}
float EasingCurves::SineOut(float s, float e, float t) { return (e - s) * std::sin(t * kHalfPi) + s; }
float EasingCurves::SineInOut(float s, float e, float t) { return -(e - s) / 2.0f * (std::cos(kPi * t) - 1.0f) + s; }

// Starts slightly off s: at t = 0 the factor is 2^-10, about 0.001 of the distance. ExpoOut misses
// e by as much at t = 1, so a caller that needs the exact end must write it itself.
float EasingCurves::ExpoIn(float s, float e, float t) { return (e - s) * std::exp2(10.0f * (t - 1.0f)) + s; }
float EasingCurves::ExpoOut(float s, float e, float t) { return (e - s) * (1.0f - std::exp2(-10.0f * t)) + s; }
float EasingCurves::ExpoInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return d / 2.0f * std::exp2(10.0f * (u - 1.0f)) + s;
    u -= 1.0f;
    return d / 2.0f * (2.0f - std::exp2(-10.0f * u)) + s;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2 of the distance. Past t = 1 the root's argument is
// negative and the result is NaN.
float EasingCurves::CircIn(float s, float e, float t) { return -(e - s) * (std::sqrt(1.0f - t * t) - 1.0f) + s; }
float EasingCurves::CircOut(float s, float e, float t)
{
    const float u = t - 1.0f;
    return (e - s) * std::sqrt(1.0f - u * u) + s;
}
float EasingCurves::CircInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return -d / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + s;
    u -= 2.0f;
    return d / 2.0f * (std::sqrt(1.0f - u * u) + 1.0f) + s;
}

float EasingCurves::Linear(float s, float e, float t) { return s + (e - s) * Clamp01(t); }

float EasingCurves::Spring(float s, float e, float t)
{
    // The clamp also protects the power below, since a negative base with the exponent 2.2 gives
    // NaN. At u = 1 the sine term vanishes and v is exactly 1; at u = 0.5 v is already about 1.05,
    // past the end.
    const float u = Clamp01(t);
    float v = std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1.0f - u, 2.2f) + u;
    v = v * (1.0f + 1.2f * (1.0f - u));
    return s + (e - s) * v;
}

// Four parabolas of one steepness, 7.5625 = 2.75 squared, each moved so that it reaches 1 where
// the next begins. The lowest points of the later three are 0.75, 0.9375 and 0.984375, so the
// rebounds shrink. At t = 0.5, u is about -0.045 and v about 0.766.
float EasingCurves::BounceOut(float s, float e, float t)
{
    const float d = e - s;
    float v;
    if (t < 1.0f / 2.75f)
        v = 7.5625f * t * t;
    else if (t < 2.0f / 2.75f)
    {
        const float u = t - 1.5f / 2.75f;
        v = 7.5625f * u * u + 0.75f;
    }
    else if (static_cast<double>(t) < 2.5 / 2.75)
    {
        const float u = t - 2.25f / 2.75f;
        v = 7.5625f * u * u + 0.9375f;
    }
    else
    {
        const float u = t - 2.625f / 2.75f;
        v = 7.5625f * u * u + 0.984375f;
    }
    return d * v + s;
}
float EasingCurves::BounceIn(float s, float e, float t)
{
    // BounceOut run backwards: it gets a start of 0 so that its result is a pure distance, which
    // is taken from d before s is added once.
    const float d = e - s;
    return d - BounceOut(0.0f, d, 1.0f - t) + s;
}
float EasingCurves::BounceInOut(float s, float e, float t)
{
    const float d = e - s;
    if (t < 0.5f)
        return (d - BounceOut(0.0f, d, 1.0f - t * 2.0f)) * 0.5f + s;
    return BounceOut(0.0f, d, t * 2.0f - 1.0f) * 0.5f + d * 0.5f + s;
}

// The last factor is negative until t is about 0.63, so the value first backs away from the start:
// t = 0.5 gives about -0.088 of the distance.
float EasingCurves::BackIn(float s, float e, float t) { return (e - s) * t * t * (kBackOvershootPlusOne * t - kBackOvershoot) + s; }
float EasingCurves::BackOut(float s, float e, float t)
{
    const float u = t - 1.0f;
    return (e - s) * (u * u * (kBackOvershootPlusOne * u + kBackOvershoot) + 1.0f) + s;
}
float EasingCurves::BackInOut(float s, float e, float t)
{
    const float d = e - s;
    float u = t * 2.0f;
    if (u < 1.0f)
        return d / 2.0f * (u * u * (kBackInOutOvershootPlusOne * u - kBackInOutOvershoot)) + s;
    u -= 2.0f;
    return d / 2.0f * (u * u * (kBackInOutOvershootPlusOne * u + kBackInOutOvershoot) + 2.0f) + s;
}

float EasingCurves::ElasticIn(float s, float e, float t)
{
    const float d = e - s;
    // The formula leaves a remainder of about 0.0005 of the distance at t = 0, so the ends are
    // returned directly.
    if (t == 0.0f)
        return s;
    if (t == 1.0f)
        return s + d;
    const float u = t - 1.0f;
    return s + d * std::exp2(10.0f * u) * ElasticWave(u, -1.0f);
}
float EasingCurves::ElasticOut(float s, float e, float t)
{
    const float d = e - s;
    if (t == 0.0f)
        return s;
    if (t == 1.0f)
        return s + d;
    return d * std::exp2(-10.0f * t) * ElasticWave(t, 1.0f) + d + s;
}
float EasingCurves::ElasticInOut(float s, float e, float t)
{
    const float d = e - s;
    const float doubled = t * 2.0f;
    if (t == 0.0f)
        return s;
    if (doubled == 2.0f)
        return s + d;
    // Runs from -1 to 1 with 0 at the midpoint, where both branches give s plus half the distance.
    const float u = doubled - 1.0f;
    if (doubled < 1.0f)
        return s + 0.5f * d * std::exp2(10.0f * u) * ElasticWave(u, -1.0f);
    return d + 0.5f * d * std::exp2(-10.0f * u) * ElasticWave(u, 1.0f) + s;
}

EasingCurves::Curve EasingCurves::CurveOf(int32_t easing)
{
    return easing >= 0 && easing < kEasingCurveCount ? kCurves[easing].curve : nullptr;
}

EasingFunction* EasingCurves::NewEasingFunction(int32_t easing)
{
    if (easing < 0 || easing >= kEasingCurveCount)
        return nullptr;
    // The curves are static functions, so the delegate is bound without a target object.
    return static_cast<EasingFunction*>(kCurves[easing].bind(VClassOf<EasingFunction>::Get(), nullptr));
}

void RegisterEasingCurves(const char* image)
{
    Vaxo::Delegate<EasingFunction>(image, "Game", "EasingFunction");
    Vaxo::Class<EasingCurves>(image, "Game", "EasingCurves")
        VAXO_METHODS(EasingCurves, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, QuartIn, QuartOut)
        VAXO_METHODS(EasingCurves, QuartInOut, QuintIn, QuintOut, QuintInOut, SineIn, SineOut, SineInOut, ExpoIn)
        VAXO_METHODS(EasingCurves, ExpoOut, ExpoInOut, CircIn, CircOut, CircInOut, Linear, Spring, BounceIn, BounceOut)
        VAXO_METHODS(EasingCurves, BounceInOut, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut);
}
}
