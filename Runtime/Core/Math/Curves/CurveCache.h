#pragma once
#include <limits>

// The cubic of the last segment a curve evaluated: value(t) = d + u(c + u(b + u a)), u = t - time,
// valid for time <= t < timeEnd.
template<class T>
struct CurveCacheTpl
{
    int index = 0;
    float time = std::numeric_limits<float>::infinity();
    float timeEnd = 0.0f;
    T coeff[4] = {};

    void Invalidate() { *this = CurveCacheTpl(); }
    bool IsValidFor(float t) const { return time <= t && t < timeEnd; }
};
