/*
 * Implements the scripts' float maths and registers it. Most functions depend on their arguments
 * alone. The smoothing functions also carry state between calls in the caller's velocity, and
 * their Frame forms take the time step from Time. Angle smoothing reduces to plain smoothing once
 * DeltaAngle, built on Repeat, has found the shorter way round.
 */
#include "ScriptingAPI/Mathf.h"

#include <cmath>
#include <limits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Time.h"

namespace QuorlEngine
{
namespace
{
constexpr float kApproximatelyScale = 1e-6f;
// Keeps the division in SmoothDamp finite: omega is at most 2 / 0.0001 = 20000.
constexpr float kMinimumSmoothTime = 0.0001f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

float Mathf::Sin(float x) { return float(std::sin(double(x))); }
float Mathf::Cos(float x) { return float(std::cos(double(x))); }
float Mathf::Asin(float x) { return float(std::asin(double(x))); }
float Mathf::Acos(float x) { return float(std::acos(double(x))); }
float Mathf::Atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
float Mathf::Pow(float x, float p) { return float(std::pow(double(x), double(p))); }
// IEEE square root is already correctly rounded in single precision, and the three functions after
// it are exact, so none needs a detour through double.
float Mathf::Sqrt(float x) { return std::sqrt(x); }
float Mathf::Abs(float x) { return std::fabs(x); }
float Mathf::Ceil(float x) { return std::ceil(x); }
float Mathf::Floor(float x) { return std::floor(x); }

float Mathf::MaxOf(VArrayOf<float>* values)
{
    if (values == nullptr)
        Vaxo::RaiseNullReferenceException();
    if (values->length == 0)
        return 0.0f;
    const float* elements = static_cast<const float*>(VArrayData(values));
    // Starting from the first element rather than 0 keeps all-negative arrays right: {-3, -1}
    // gives -1. A NaN in first place stays the result, since no comparison with it is true; a
    // later NaN is passed over.
    float largest = elements[0];
    for (int32_t i = 1; i < values->length; ++i)
    {
        if (elements[i] > largest)
            largest = elements[i];
    }
    return largest;
}

// Half to even in double precision, independent of the FPU's rounding mode.
static double RoundHalfToEven(float x)
{
    // Double makes adding 0.5 exact where it matters: the float just below 0.5 would round up to 1
    // in a float sum. Only exact halves consult the parity, so 2.5 gives 2, 3.5 gives 4 and -1.5
    // gives -2.
    const double value = double(x);
    double integral;
    const double fraction = std::modf(value, &integral);
    const bool even = std::fmod(integral, 2.0) == 0.0;
    if (value >= 0.0)
        return fraction != 0.5 ? std::floor(value + 0.5) : (even ? integral : integral + 1.0);
    return fraction != -0.5 ? std::ceil(value - 0.5) : (even ? integral : integral - 1.0);
}

float Mathf::Round(float x)
{
    return float(RoundHalfToEven(x));
}

int32_t Mathf::RoundToInt(float x)
{
    return int32_t(RoundHalfToEven(x));
}

int32_t Mathf::FloorToInt(float x)
{
    // Saturates instead of overflowing: 3e9 gives 2147483647. The negated comparison also catches
    // NaN, which gives the smallest int. Ordinary values round downwards, so -1.5 gives -2.
    const double floored = std::floor(double(x));
    if (!(floored > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (floored >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(floored);
}

float Mathf::Clamp(float value, float min, float max)
{
    // The lower bound is tested first, so it wins when min exceeds max and the value is below
    // both. NaN fails both tests and is returned unchanged.
    if (value < min)
        return min;
    return value > max ? max : value;
}

int32_t Mathf::ClampInt(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    return value > max ? max : value;
}

float Mathf::Clamp01(float value)
{
    if (value < 0.0f)
        return 0.0f;
    // Written so that NaN ends up as 1, unlike Clamp, which passes NaN through. Lerp relies on
    // this range for its weight.
    return value < 1.0f ? value : 1.0f;
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001. Close to zero
    // the Epsilon term takes over, so that two zeros still pass the strict comparison.
    return std::fabs(b - a) < Max(kApproximatelyScale * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Moves current towards target like a critically damped spring. The caller must keep velocity
// between calls, as it is both read and written, and it must not be null.
float Mathf::SmoothDamp(float current, float target, float* velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    smoothTime = Max(kMinimumSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it. With smoothTime 0.5 and deltaTime 0.1, omega is 4,
    // x is 0.4 and k is about 0.6703. Going from 0 to 10 at rest, temp is -4, so output is 10 - 14
    // * 0.6703, about 0.62.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float savedTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance still to cover, which caps the speed; target is then moved to match. The
    // overshoot test below therefore needs savedTarget, the one the caller asked for.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (*velocity + omega * change) * deltaTime;
    float output = target + (change + temp) * k;
    if ((savedTarget - current > 0.0f) == (output > savedTarget))
    {
        // Overshot: stop on the target.
        output = savedTarget;
        *velocity = (output - savedTarget) / deltaTime;
    }
    else
        *velocity = (*velocity - omega * temp) * k;
    return output;
}

float Mathf::SmoothDampFrame(float current, float target, float* velocity, float smoothTime)
{
    return SmoothDamp(current, target, velocity, smoothTime, kInfinity, Time::get_deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float* velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // Replaces the target with the equivalent angle nearest to current, so 350 to 10 heads for
    // 370. The result is not wrapped back into 0 to 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngleFrame(float current, float target, float* velocity, float smoothTime)
{
    return SmoothDampAngle(current, target, velocity, smoothTime, kInfinity, Time::get_deltaTime());
}

float Mathf::Repeat(float t, float length)
{
    // Floor rather than truncation keeps negative input in range: Repeat(-30, 360) is -30 + 360 =
    // 330. A length of zero gives NaN.
    return t - std::floor(t / length) * length;
}

float Mathf::DeltaAngle(float current, float target)
{
    // Repeat brings the difference into one turn, and anything over half a turn goes the other
    // way: 10 to 350 gives 340, then -20. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

void RegisterMathfClass(const char* image)
{
    // The Int, Of and Frame variants are registered under the plain names, so scripts see them as
    // overloads told apart by their parameters.
    Vaxo::Class<Mathf>(image, "QuorlEngine", "Mathf")
        .StaticField<&Mathf::Epsilon>("Epsilon")
        .Method<&Mathf::Sin>("Sin").Method<&Mathf::Cos>("Cos").Method<&Mathf::Asin>("Asin").Method<&Mathf::Acos>("Acos")
        .Method<&Mathf::Atan2>("Atan2").Method<&Mathf::Pow>("Pow").Method<&Mathf::Sqrt>("Sqrt").Method<&Mathf::Abs>("Abs")
        .Method<&Mathf::Min>("Min").Method<&Mathf::MinInt>("Min").Method<&Mathf::Max>("Max").Method<&Mathf::MaxInt>("Max")
        .Method<&Mathf::MaxOf>("Max").Method<&Mathf::Ceil>("Ceil").Method<&Mathf::Floor>("Floor").Method<&Mathf::Round>("Round")
        .Method<&Mathf::FloorToInt>("FloorToInt").Method<&Mathf::RoundToInt>("RoundToInt").Method<&Mathf::Sign>("Sign")
        .Method<&Mathf::Clamp>("Clamp").Method<&Mathf::ClampInt>("Clamp").Method<&Mathf::Clamp01>("Clamp01")
        .Method<&Mathf::Lerp>("Lerp").Method<&Mathf::Approximately>("Approximately")
        .Method<&Mathf::SmoothDamp>("SmoothDamp").Method<&Mathf::SmoothDampFrame>("SmoothDamp")
        .Method<&Mathf::SmoothDampAngle>("SmoothDampAngle").Method<&Mathf::SmoothDampAngleFrame>("SmoothDampAngle")
        .Method<&Mathf::Repeat>("Repeat").Method<&Mathf::DeltaAngle>("DeltaAngle");
}
}
