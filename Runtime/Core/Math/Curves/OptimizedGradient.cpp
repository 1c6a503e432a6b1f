/*
 * Flattens a gradient's separate colour and alpha keys into one sorted list of times with a full
 * colour at each, then evaluates that list with a multiplication in place of a division.
 * BuildOptimizedGradient must fill the struct before Evaluate reads it, because the reciprocals
 * are derived from the times.
 */
#include "Runtime/Core/Math/Curves/OptimizedGradient.h"

#include <algorithm>

#include "Runtime/Core/Math/Color32Arithmetic.h"

namespace
{
int CollectKeyTimes(const Gradient& g, uint32_t* times)
{
    uint32_t all[2 * Gradient::kMaxKeys];
    const int colorCount = std::min<int>(g.m_NumColorKeys, Gradient::kMaxKeys);
    const int alphaCount = std::min<int>(g.m_NumAlphaKeys, Gradient::kMaxKeys);
    int count = 0;
    for (int i = 0; i < colorCount; ++i)
        all[count++] = g.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        all[count++] = g.m_AlphaTimes[i];
    std::sort(all, all + count);
    // Shared times collapse into one key: colour times 0, 65535 and alpha times 0, 30000, 65535
    // leave three.
    count = static_cast<int>(std::unique(all, all + count) - all);
    count = std::min(count, OptimizedGradient::kMaxKeys);
    std::copy(all, all + count, times);
    return count;
}
}

OptimizedGradient BuildOptimizedGradient(const Gradient& gradient)
{
    Gradient g = gradient;
    g.m_NumColorKeys = std::min<uint8_t>(g.m_NumColorKeys, Gradient::kMaxKeys);
    g.m_NumAlphaKeys = std::min<uint8_t>(g.m_NumAlphaKeys, Gradient::kMaxKeys);

    OptimizedGradient out = {};
    out.keyCount = CollectKeyTimes(g, out.times);
    for (uint32_t i = 0; i < out.keyCount; ++i)
        out.colors[i] = g.EvaluateColor32AtKeyTime(out.times[i]);
    if (out.keyCount >= 2)
    {
        // The + 1 offsets the truncated division so that an interval's end reaches the full weight
        // of 256: length 65535 gives 256 + 1 = 257, and 65535 * 257 >> 16 = 256.
        for (uint32_t i = 0; i + 1 < out.keyCount; ++i)
            out.intervalReciprocals[i] = 0x1000000 / std::max<uint32_t>(out.times[i + 1] - out.times[i], 1) + 1;
    }
    return out;
}

ColorRGBA32 OptimizedGradient::Evaluate(uint32_t time) const
{
    if (keyCount < 2)
        return ColorRGBA32(255, 255, 255, 255);
    time = std::clamp(time, times[0], times[keyCount - 1]);
    uint32_t i = 0;
    while (i + 2 < keyCount && time > times[i + 1])
        ++i;
    // intervalReciprocals is 2^24 / length, so this is the 8-bit weight within the interval.
    const uint32_t weight = uint32_t((uint64_t(time - times[i]) * intervalReciprocals[i]) >> 16);
    return Lerp8(colors[i], colors[i + 1], weight);
}
