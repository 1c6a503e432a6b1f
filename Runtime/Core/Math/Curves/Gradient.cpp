/*
 * Evaluates a gradient in integer arithmetic: a float position becomes a 16-bit key time,
 * KeyWeight finds the two keys around it and a weight, and Lerp8 blends them. Colour and alpha go
 * through this separately, because they share the slots of m_Keys but have their own times and
 * counts. Key times must already be in ascending order, as nothing here sorts them.
 */
#include "Runtime/Core/Math/Curves/Gradient.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/Color32Arithmetic.h"

Gradient::Gradient()
{
    std::memset(m_ColorTimes, 0, sizeof(m_ColorTimes));
    std::memset(m_AlphaTimes, 0, sizeof(m_AlphaTimes));
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
    m_NumColorKeys = m_NumAlphaKeys = 2;
}

void Gradient::RepairKeyCounts()
{
    m_NumColorKeys = std::min<uint8_t>(m_NumColorKeys, kMaxKeys);
    m_NumAlphaKeys = std::min<uint8_t>(m_NumAlphaKeys, kMaxKeys);
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        // Copies r, g and b but not a, since slot 1 may also hold a valid alpha key.
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

namespace
{
// The 8-bit weight of keyTime between the two keys around it (clamped to the keys' range), and
// the first of those keys; false with fewer than two keys.
bool KeyWeight(const uint16_t* keyTimes, int keyCount, uint32_t keyTime, int& left, uint32_t& weight)
{
    if (keyCount < 2)
        return false;
    keyTime = std::clamp<uint32_t>(keyTime, keyTimes[0], keyTimes[keyCount - 1]);
    left = 0;
    // Stopping at keyCount - 2 keeps left + 1 a valid key. A time equal to a key's belongs to the
    // interval that ends there and gets weight 256.
    while (left + 2 < keyCount && keyTimes[left + 1] < keyTime)
        ++left;
    const uint32_t length = keyTimes[left + 1] == keyTimes[left] ? 1u : uint32_t(keyTimes[left + 1] - keyTimes[left]);
    // Times 0 and 65535 with keyTime 32768 give (32768 << 16) / 65535 = 32768, and >> 8 makes that
    // 128.
    weight = (((keyTime - keyTimes[left]) << 16) / length) >> 8;
    return true;
}
}

uint32_t Gradient::KeyTimeFromNormalized(float t)
{
    if (t > 1.0f)
        return 65535;
    return t > 0.0f ? static_cast<uint32_t>(t * 65535.0f + 0.5f) : 0;
}

ColorRGBA32 Gradient::EvaluateColor32(float t) const
{
    return EvaluateColor32AtKeyTime(KeyTimeFromNormalized(t));
}

ColorRGBA32 Gradient::EvaluateColor32AtKeyTime(uint32_t keyTime) const
{
    ColorRGBA32 result(255, 255, 255, 255);
    int left;
    uint32_t weight;
    // The count is limited again so that counts that never went through RepairKeyCounts cannot
    // index past the arrays.
    if (KeyWeight(m_ColorTimes, std::min<int>(m_NumColorKeys, kMaxKeys), keyTime, left, weight))
    {
        const ColorRGBA32 blended = Lerp8(m_Keys[left], m_Keys[left + 1], weight);
        result.r = blended.r;
        result.g = blended.g;
        result.b = blended.b;
    }
    if (KeyWeight(m_AlphaTimes, std::min<int>(m_NumAlphaKeys, kMaxKeys), keyTime, left, weight))
        result.a = Lerp8(m_Keys[left], m_Keys[left + 1], weight).a;
    return result;
}
