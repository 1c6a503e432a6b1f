/*
 * Turns decibels into linear gains and blends a value along a transition curve, with pure
 * functions that share no state.
 */
#include "Runtime/Audio/mixer/AudioMixerValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kLog2Of10 = 3.32192809f;

// 2^x from the float's exponent bits and a second-order fit of the fraction.
float FastPowerOfTwo(float x)
{
    const float clamped = std::max(x, -127.0f);
    const float whole = std::floor(clamped);
    const float fraction = clamped - whole;
    // The two coefficients add up to 1, so the fit runs from 1 at fraction 0 to 2 at fraction 1
    // and joins up across whole numbers.
    const float mantissa = 1.0f + 0.6822701f * fraction + 0.31772992f * fraction * fraction;
    const int32_t exponent = static_cast<int32_t>(whole) + 127;
    if (exponent <= 0)
        return 0.0f;
    uint32_t bits = static_cast<uint32_t>(exponent) << 23;
    float scale = 0.0f;
    std::memcpy(&scale, &bits, sizeof(scale));
    return scale * mantissa;
}
}

float AudioMixerValues::DecibelsToGain(float decibels)
{
    // At -20 dB the power is -3.3219, split into -4 and 0.678, which gives 0.0625 * 1.609, about
    // 0.1005.
    return decibels <= kSilentDecibels ? 0.0f : FastPowerOfTwo(kLog2Of10 * decibels / 20.0f);
}

float AudioMixerValues::Transition(int32_t type, float start, float target, float progress)
{
    // Only the smoothstep takes the clamped h; linear, squared and square root use progress as
    // given, so the caller keeps it within 0 to 1.
    const float h = std::clamp(progress, 0.0f, 1.0f);
    float weight = 0.0f;
    switch (type)
    {
        case kTransitionLinear: weight = progress; break;
        case kTransitionSmoothstep: weight = 3.0f * h * h - 2.0f * h * h * h; break;
        case kTransitionSquared: weight = progress * progress; break;
        case kTransitionSquareRoot: weight = std::sqrt(progress); break;
        case kTransitionSwitchAtStart: return progress > 1e-9f ? target : start;
        case kTransitionSwitchAtEnd: return progress >= 1.0f ? target : start;
        default: return 0.0f;
    }
    return start + weight * (target - start);
}
