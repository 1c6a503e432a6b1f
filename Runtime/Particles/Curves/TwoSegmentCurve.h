#pragma once
#include <utility>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"

// A curve of at most three keys from time 0 to 1 as two cubics split at T, so the per-particle
// loops evaluate it inline: segment 0 for t <= T, segment 1 (u = t - T) beyond.
struct TwoSegmentCurve
{
    // Per segment a, b, c, d of ((a·u + b)·u + c)·u + d.
    float segment0[4] = {};
    float segment1[4] = {};
    float splitTime = 1.0f;
    float integralOffset = 0.0f; // set by DoubleIntegrate

    // False (the form untouched) when the curve has more than three keys or, with two or three,
    // does not start at 0 and end at 1 (within 1e-4).
    bool BuildFrom(const AnimationCurve& curve, float scale);
    void SetConstant(float value);

    float Evaluate(float t) const
    {
        const float* s = splitTime < t ? segment1 : segment0;
        const float u = splitTime < t ? t - splitTime : t;
        return ((s[0] * u + s[1]) * u + s[2]) * u + s[3];
    }

    // Turns the value form into its integral (respectively double integral) form.
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;
    // (min, max) over [0, 1] of the integral (on an integrated form) and of the double integral
    // (on a double-integrated form), both starting from the value 0 at time 0.
    std::pair<float, float> IntegralRange() const;
    std::pair<float, float> DoubleIntegralRange() const;
};

// The coefficients of the cubic between keys left and right of a curve, as the curve evaluates it.
void CopySegmentCubic(const AnimationCurve& curve, int left, int right, float coefficients[4]);

