#include "Runtime/Core/Math/Curves/OptimizedGradient.h"

#include <algorithm>

namespace
{
uint8_t LerpByte(uint8_t from, uint8_t to, uint32_t fraction256)
{
    return static_cast<uint8_t>((from * (256 - fraction256) + to * fraction256) >> 8);
}

// The 8-bit fraction of time within [start, end]; a zero-length interval counts as length 1.
uint32_t Fraction256(uint32_t time, uint32_t start, uint32_t end)
{
    const uint32_t length = std::max<uint32_t>(end - start, 1);
    return static_cast<uint32_t>((uint64_t(time - start) * 65536 / length) / 256);
}

// Finds the key pair around time (clamped to the keys' range) and the fraction between them.
// Returns false when the keys give no segment.
bool FindKeySegment(const uint16_t* keyTimes, int keyCount, uint32_t time, int& left, uint32_t& fraction)
{
    if (keyCount < 2)
        return false;
    time = std::clamp<uint32_t>(time, keyTimes[0], keyTimes[keyCount - 1]);
    left = 0;
    while (left < keyCount - 2 && time > keyTimes[left + 1])
        ++left;
    fraction = Fraction256(time, keyTimes[left], keyTimes[left + 1]);
    return true;
}

ColorRGBA32 GradientColorAt(const Gradient& g, uint32_t time)
{
    ColorRGBA32 result(255, 255, 255, 255);
    int left;
    uint32_t fraction;
    if (FindKeySegment(g.m_ColorTimes, g.m_NumColorKeys, time, left, fraction))
    {
        const ColorRGBA32& a = g.m_Keys[left];
        const ColorRGBA32& b = g.m_Keys[left + 1];
        result.r = LerpByte(a.r, b.r, fraction);
        result.g = LerpByte(a.g, b.g, fraction);
        result.b = LerpByte(a.b, b.b, fraction);
    }
    if (FindKeySegment(g.m_AlphaTimes, g.m_NumAlphaKeys, time, left, fraction))
        result.a = LerpByte(g.m_Keys[left].a, g.m_Keys[left + 1].a, fraction);
    return result;
}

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
        out.colors[i] = GradientColorAt(g, out.times[i]);
    if (out.keyCount >= 2)
    {
        for (uint32_t i = 0; i + 1 < out.keyCount; ++i)
            out.intervalReciprocals[i] = 0x1000000 / std::max<uint32_t>(out.times[i + 1] - out.times[i], 1) + 1;
    }
    return out;
}

ColorRGBA32 OptimizedGradient::Evaluate(uint32_t time) const
{
    if (keyCount == 0)
        return ColorRGBA32(255, 255, 255, 255);
    if (keyCount == 1 || time <= times[0])
        return colors[0];
    if (time >= times[keyCount - 1])
        return colors[keyCount - 1];
    uint32_t i = 0;
    while (time > times[i + 1])
        ++i;
    // intervalReciprocals is 2^24 / length, so this is the 8-bit fraction within the interval.
    const uint32_t fraction = std::min<uint32_t>(uint32_t((uint64_t(time - times[i]) * intervalReciprocals[i]) >> 16), 256);
    const ColorRGBA32& a = colors[i];
    const ColorRGBA32& b = colors[i + 1];
    return ColorRGBA32(LerpByte(a.r, b.r, fraction), LerpByte(a.g, b.g, fraction), LerpByte(a.b, b.b, fraction),
                       LerpByte(a.a, b.a, fraction));
}
