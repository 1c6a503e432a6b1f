/*
 * Turns a keyed curve into cubics, highest power first, and evaluates its first and second
 * integrals in closed form. BuildFrom comes first, then either Integrate or DoubleIntegrate, once:
 * both rescale the coefficients in place, so afterwards these no longer describe the curve's
 * values and only the matching Evaluate and Range methods apply. The caches hold each integral's
 * value at the start of every segment, so an evaluation needs just one segment.
 */
#include "Runtime/Particles/Curves/EightSegmentCurve.h"

#include <algorithm>

#include "Runtime/Particles/Curves/PolynomialRange.h"
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"

namespace
{
constexpr float kLastSegmentEnd = 1.01f;

void SetConstantSegment(float* segment, float value)
{
    segment[0] = segment[1] = segment[2] = 0.0f;
    segment[3] = value;
}
}

bool EightSegmentCurve::IsValidFor(const AnimationCurve& curve)
{
    const int keyCount = curve.GetKeyCount();
    if (keyCount == 0)
        return true;
    // Spans between keys, plus a constant piece before a first key not at 0 and one after a last
    // key not at 1. Nine keys from 0 to 1 make 8 segments and fit; eight keys from 0.1 to 0.9 make
    // 9 and do not.
    const int segments = keyCount - (curve.GetKey(0).time == 0.0f ? 1 : 0) + (curve.GetKey(keyCount - 1).time != 1.0f ? 1 : 0);
    return segments <= kMaxSegments;
}

void EightSegmentCurve::BuildFrom(const AnimationCurve& curve, float scale)
{
    *this = EightSegmentCurve();
    segmentCount = 1;
    segmentEnds[0] = kLastSegmentEnd;
    const int keyCount = curve.GetKeyCount();
    if (keyCount == 0)
        return;
    if (keyCount == 1)
    {
        // Scaled here because this path returns before the common scaling loop at the end.
        coefficients[0][3] = curve.GetKey(0).value * scale;
        return;
    }
    segmentCount = 0;
    if (curve.GetKey(0).time != 0.0f)
    {
        SetConstantSegment(coefficients[0], curve.GetKey(0).value);
        segmentEnds[segmentCount++] = curve.GetKey(0).time;
    }
    for (int i = 0; i + 1 < keyCount && segmentCount < kMaxSegments; ++i)
    {
        CopySegmentCubic(curve, i, i + 1, coefficients[segmentCount]);
        segmentEnds[segmentCount++] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(keyCount - 1).time != 1.0f && segmentCount < kMaxSegments)
    {
        SetConstantSegment(coefficients[segmentCount], curve.GetKey(keyCount - 1).value);
        segmentEnds[segmentCount++] = 1.0f;
    }
    segmentEnds[segmentCount - 1] = kLastSegmentEnd;
    for (int i = 0; i < segmentCount; ++i)
        for (float& c : coefficients[i])
            c *= scale;
}

void EightSegmentCurve::FillIntegralCache()
{
    integralCache[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float* s = coefficients[i];
        const float delta = segmentEnds[i] - SegmentStart(i);
        // Divides by the powers itself, so it needs the coefficients in value form; both callers
        // run it before rescaling them. A constant 2 up to 0.25 adds 0.5.
        integralCache[i + 1] = integralCache[i] + delta * (s[3] + delta * (s[2] / 2.0f + delta * (s[1] / 3.0f + delta * s[0] / 4.0f)));
    }
}

void EightSegmentCurve::Integrate()
{
    FillIntegralCache();
    for (int i = 0; i < segmentCount; ++i)
    {
        coefficients[i][0] /= 4.0f;
        coefficients[i][1] /= 3.0f;
        coefficients[i][2] /= 2.0f;
    }
}

void EightSegmentCurve::DoubleIntegrate()
{
    FillIntegralCache();
    for (int i = 0; i < segmentCount; ++i)
    {
        // Integrating u³ twice gives u⁵ / (4 · 5), u² gives u⁴ / (3 · 4), and so on down to u² / 2
        // for the constant.
        coefficients[i][0] /= 20.0f;
        coefficients[i][1] /= 12.0f;
        coefficients[i][2] /= 6.0f;
        coefficients[i][3] /= 2.0f;
    }
    doubleIntegralCache[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float* s = coefficients[i];
        const float delta = std::max(segmentEnds[i] - SegmentStart(i), 0.0f);
        // Uses the coefficients already divided above, unlike the first cache. For a constant 2 up
        // to 0.5, s[3] is 1 and the entry becomes 0.25, which is t² at 0.5.
        doubleIntegralCache[i + 1] = doubleIntegralCache[i] + delta * integralCache[i] +
                                     delta * delta * (s[3] + delta * (s[2] + delta * (s[1] + delta * s[0])));
    }
}

int EightSegmentCurve::FindSegment(float t) const
{
    // The ends ascend, so the first match wins: a time on a border belongs to the earlier segment,
    // and a negative time falls into segment 0.
    for (int i = 0; i < segmentCount; ++i)
        if (t <= segmentEnds[i])
            return i;
    return -1;
}

float EightSegmentCurve::EvaluateIntegral(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float* s = coefficients[i];
    const float u = t - SegmentStart(i);
    return integralCache[i] + u * (s[3] + u * (s[2] + u * (s[1] + u * s[0])));
}

float EightSegmentCurve::EvaluateDoubleIntegral(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float* s = coefficients[i];
    const float u = t - SegmentStart(i);
    return doubleIntegralCache[i] + u * integralCache[i] + u * u * (s[3] + u * (s[2] + u * (s[1] + u * s[0])));
}

std::pair<float, float> EightSegmentCurve::IntegralRange() const
{
    // The integral is 0 at t = 0, so the range starts from that point.
    std::pair<float, float> range(0.0f, 0.0f);
    for (int i = 0; i < segmentCount; ++i)
        IncludeIntegralExtremes(coefficients[i], SegmentStart(i), segmentEnds[i], range,
                                [this](float t) { return EvaluateIntegral(t); });
    return range;
}

std::pair<float, float> EightSegmentCurve::DoubleIntegralRange() const
{
    return SampledDoubleIntegralRange([this](float t) { return EvaluateDoubleIntegral(t); });
}
