#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace QuorlEngine
{
// The normal and denormal floors of single precision and whether denormals flush to zero, from
// which Mathf picks its Epsilon.
struct MathfInternal
{
    static constexpr float FloatMinNormal = 1.17549435e-38f;
    static constexpr float FloatMinDenormal = 1.4e-45f;
    static constexpr bool IsFlushToZeroEnabled = true;
};

// The scripts' single-precision math library. The same inputs give the same floats on every
// platform: transcendental functions go through double precision and are rounded once, rounding
// is half to even whatever the FPU's mode, and the smoothing constants are fixed. It holds no
// instance data: a static class.
struct Mathf : VObject
{
    static inline float Epsilon = MathfInternal::IsFlushToZeroEnabled ? MathfInternal::FloatMinNormal : MathfInternal::FloatMinDenormal;

    static float Sin(float x);
    static float Cos(float x);
    static float Asin(float x);
    static float Acos(float x);
    static float Atan2(float y, float x);
    static float Pow(float x, float p);
    static float Sqrt(float x);
    static float Abs(float x);
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }
    // 0 for an empty array; a null array raises NullReferenceException.
    static float MaxOf(VArrayOf<float>* values);
    static float Ceil(float x);
    static float Floor(float x);
    static float Round(float x);
    static int32_t FloorToInt(float x);
    static int32_t RoundToInt(float x);
    static float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }
    static float Clamp(float value, float min, float max);
    static int32_t ClampInt(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static bool Approximately(float a, float b);
    static float SmoothDamp(float current, float target, float* velocity, float smoothTime, float maxSpeed, float deltaTime);
    // With no speed limit and the frame's delta time.
    static float SmoothDampFrame(float current, float target, float* velocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float* velocity, float smoothTime, float maxSpeed, float deltaTime);
    static float SmoothDampAngleFrame(float current, float target, float* velocity, float smoothTime);
    static float Repeat(float t, float length);
    static float DeltaAngle(float current, float target);
};

void RegisterMathfClass(const char* image);
}
