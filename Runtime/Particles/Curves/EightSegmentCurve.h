#pragma once
#include <utility>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"

// A whole curve as up to eight cubics, for the closed-form integrals of the procedural
// simulation. Segment i covers (end of segment i - 1, end of segment i], the first starting at
// 0; u is measured from the segment's start. The last segment ends at 1.01 so t = 1 finds one.
struct EightSegmentCurve
{
    static constexpr int kMaxSegments = 8;

    float coefficients[kMaxSegments][4] = {};
    float integralCache[kMaxSegments] = {};
    float doubleIntegralCache[kMaxSegments] = {};
    float segmentEnds[kMaxSegments] = {};
    int segmentCount = 0;

    static bool IsValidFor(const AnimationCurve& curve);
    // The curve must pass IsValidFor.
    void BuildFrom(const AnimationCurve& curve, float scale);
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;
    std::pair<float, float> IntegralRange() const;
    std::pair<float, float> DoubleIntegralRange() const;

    float SegmentStart(int i) const { return i == 0 ? 0.0f : segmentEnds[i - 1]; }

private:
    void FillIntegralCache();
    // The segment holding t, or -1 beyond the last end.
    int FindSegment(float t) const;
};
