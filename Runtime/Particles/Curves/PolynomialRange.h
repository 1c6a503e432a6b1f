#pragma once
#include <utility>

#include "Runtime/Particles/Curves/CubicRoots.h"

// Widens (min, max) to hold value.
inline void IncludeInRange(std::pair<float, float>& range, float value)
{
    range.first = value < range.first ? value : range.first;
    range.second = value > range.second ? value : range.second;
}

// Takes into the range the integral's values at the extremes inside [start, end) of one
// integrated segment (a/4, b/3, c/2, d: its extremes are the roots of the undivided cubic) and
// its value at end.
template<class EvaluateIntegral>
void IncludeIntegralExtremes(const float* integrated, float start, float end, std::pair<float, float>& range,
                             EvaluateIntegral evaluate)
{
    float roots[3];
    const int count = SolveCubic(4.0f * integrated[0], 3.0f * integrated[1], 2.0f * integrated[2], integrated[3], roots);
    for (int i = 0; i < count; ++i)
    {
        const float time = start + roots[i];
        if (start <= time && time < end)
            IncludeInRange(range, evaluate(time));
    }
    IncludeInRange(range, evaluate(end));
}

// The double integral sampled at t = 0.05, 0.10, ..., 1.0, from the value 0 at time 0.
template<class EvaluateDoubleIntegral>
std::pair<float, float> SampledDoubleIntegralRange(EvaluateDoubleIntegral evaluate)
{
    std::pair<float, float> range(0.0f, 0.0f);
    float t = 0.05f;
    for (int i = 0; i < 20; ++i, t += 0.05f)
        IncludeInRange(range, evaluate(t));
    return range;
}
