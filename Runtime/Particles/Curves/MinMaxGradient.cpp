/*
 * Resolves a colour setting by its mode, directly or as prebuilt gradient tables, and converts its
 * byte colours to and from the floats they are stored as.
 */
#include "Runtime/Particles/Curves/MinMaxGradient.h"

#include <algorithm>

#include "Runtime/Core/Math/Color32Arithmetic.h"

StoredByteColor StoredByteColor::FromBytes(ColorRGBA32 c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

ColorRGBA32 StoredByteColor::ToRGBA32() const
{
    // NaN counts as 0.
    auto toByte = [](float v) { return static_cast<uint8_t>((v > 0.0f ? std::min(v, 1.0f) : 0.0f) * 255.0f + 0.5f); };
    // Undoes FromBytes exactly: 128 is stored as about 0.50196, scales to about 128.5 and
    // truncates to 128.
    return ColorRGBA32(toByte(r), toByte(g), toByte(b), toByte(a));
}

ColorRGBA32 MinMaxGradient::EvaluateColor32(float t, uint32_t r8) const
{
    switch (m_MinMaxState)
    {
    case kGradient:
        return maxGradient.EvaluateColor32(t);
    case kRandomBetweenColors:
        return Lerp8(minColor, maxColor, r8);
    case kRandomBetweenGradients:
        return Lerp8(minGradient.EvaluateColor32(t), maxGradient.EvaluateColor32(t), r8);
    // kColor and any unlisted stored value end here.
    default:
        return maxColor;
    }
}

void MinMaxGradient::BuildTables(OptimizedGradient& maxTable, OptimizedGradient& minTable) const
{
    maxTable = BuildOptimizedGradient(maxGradient);
    // In the other modes minTable keeps what the caller passed.
    if (m_MinMaxState == kRandomBetweenGradients)
        minTable = BuildOptimizedGradient(minGradient);
}
