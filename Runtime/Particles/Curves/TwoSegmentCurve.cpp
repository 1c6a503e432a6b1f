/*
 * Reduces a short animation curve to two cubics and integrates them once or twice in closed form.
 * BuildFrom or SetConstant fills the value form; Integrate or DoubleIntegrate then rewrites the
 * same coefficients in place, so just one of the two may run, and once. From then on the
 * coefficients fit the matching evaluator and range method, no longer Evaluate.
 */
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/Curves/PolynomialRange.h"

void CopySegmentCubic(const AnimationCurve& curve, int left, int right, float coefficients[4])
{
    const AnimationCurve::Cache cubic = curve.SegmentCubic(left, right);
    std::copy(cubic.coeff, cubic.coeff + 4, coefficients);
}

namespace
{
// The integral of one segment's undivided cubic over [0, u].
float SegmentIntegral(const float* s, float u)
{
    return u * (s[3] + u * (s[2] / 2.0f + u * (s[1] / 3.0f + u * s[0] / 4.0f)));
}
}

bool TwoSegmentCurve::BuildFrom(const AnimationCurve& curve, float scale)
{
    const int keyCount = curve.GetKeyCount();
    if (keyCount > 3)
        return false;
    if (keyCount >= 2 && (std::fabs(curve.GetKey(0).time) > 1e-4f || std::fabs(curve.GetKey(keyCount - 1).time - 1.0f) > 1e-4f))
        return false;
    *this = TwoSegmentCurve();
    // A curve without keys stays zero everywhere and still returns true.
    if (keyCount == 1)
        segment0[3] = segment1[3] = curve.GetKey(0).value;
    if (keyCount >= 2)
    {
        CopySegmentCubic(curve, 0, 1, segment0);
        // With two keys splitTime stays 1, so segment 0 serves all times up to 1 and its copy is
        // reached only beyond.
        if (keyCount == 3)
        {
            CopySegmentCubic(curve, 1, 2, segment1);
            splitTime = curve.GetKey(1).time;
        }
        else
            std::copy(segment0, segment0 + 4, segment1);
    }
    for (int i = 0; i < 4; ++i)
    {
        segment0[i] *= scale;
        segment1[i] *= scale;
    }
    return true;
}

void TwoSegmentCurve::SetConstant(float value)
{
    *this = TwoSegmentCurve();
    segment0[3] = segment1[3] = value;
}

void TwoSegmentCurve::Integrate()
{
    for (float* s : {segment0, segment1})
    {
        // d needs no divisor: EvaluateIntegral supplies the missing factor of u.
        s[0] /= 4.0f;
        s[1] /= 3.0f;
        s[2] /= 2.0f;
    }
}

void TwoSegmentCurve::DoubleIntegrate()
{
    // Must come before the divisions, since SegmentIntegral expects the undivided cubic. This is
    // the first integral at the split, which segment 1 carries on as a linear term.
    integralOffset = SegmentIntegral(segment0, splitTime);
    for (float* s : {segment0, segment1})
    {
        s[0] /= 20.0f;
        s[1] /= 12.0f;
        s[2] /= 6.0f;
        s[3] /= 2.0f;
    }
}

float TwoSegmentCurve::EvaluateIntegral(float t) const
{
    // Up to the split v is 0 and drops segment 1; beyond it m stays at splitTime and gives segment
    // 0's whole area.
    const float m = std::min(splitTime, t);
    const float v = std::max(t - splitTime, 0.0f);
    const float* a = segment0;
    const float* b = segment1;
    return m * (a[3] + m * (a[2] + m * (a[1] + a[0] * m))) + v * (b[3] + v * (b[2] + v * (b[1] + b[0] * v)));
}

float TwoSegmentCurve::EvaluateDoubleIntegral(float t) const
{
    const float m = std::min(splitTime, t);
    const float v = std::max(t - splitTime, 0.0f);
    const float* a = segment0;
    const float* b = segment1;
    // A constant 2 split at 0.5 gives 0.25 + 0.25 + 0.5 * 1 = 1 at t = 1.
    return m * m * (a[3] + m * (a[2] + m * (a[1] + a[0] * m))) + v * v * (b[3] + v * (b[2] + v * (b[1] + b[0] * v))) +
           v * integralOffset;
}

std::pair<float, float> TwoSegmentCurve::IntegralRange() const
{
    auto evaluate = [this](float t) { return EvaluateIntegral(t); };
    std::pair<float, float> range(0.0f, 0.0f);
    IncludeIntegralExtremes(segment0, 0.0f, splitTime, range, evaluate);
    // With splitTime 1 this interval is empty and just the value at 1 is taken again.
    IncludeIntegralExtremes(segment1, splitTime, 1.0f, range, evaluate);
    return range;
}

std::pair<float, float> TwoSegmentCurve::DoubleIntegralRange() const
{
    return SampledDoubleIntegralRange([this](float t) { return EvaluateDoubleIntegral(t); });
}
