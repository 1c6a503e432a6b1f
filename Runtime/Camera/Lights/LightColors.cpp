#include "Runtime/Camera/Lights/LightColors.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/ColorSpaceConversion.h"

namespace
{
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::floor(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f));
}

uint8_t ByteToLinear(uint8_t value)
{
    return ToByte(GammaToLinearSpace(static_cast<float>(value) / 255.0f));
}
}

ColorRGBA32 ToColorRGBA32(const ColorRGBAf& color)
{
    return ColorRGBA32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

ColorRGBA32 GammaToActiveColorSpace(const ColorRGBA32& color)
{
    if (!IsLinearColorSpace())
        return color;
    return ColorRGBA32(ByteToLinear(color.r), ByteToLinear(color.g), ByteToLinear(color.b), color.a);
}
