#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Curves/Gradient.h"

// A gradient flattened for fast per-particle evaluation: the merged colour and alpha key times
// with the full colour at each, and a fixed-point reciprocal of each interval's length.
struct OptimizedGradient
{
    static constexpr int kMaxKeys = 16;

    uint32_t times[kMaxKeys];
    ColorRGBA32 colors[kMaxKeys];
    uint32_t intervalReciprocals[kMaxKeys];
    uint32_t keyCount;

    // Colour at time 0..65535, clamped to the key range.
    ColorRGBA32 Evaluate(uint32_t time) const;
};

OptimizedGradient BuildOptimizedGradient(const Gradient& gradient);
