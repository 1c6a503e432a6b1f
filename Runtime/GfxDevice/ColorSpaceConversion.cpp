/*
 * Converts single channel values between gamma and linear space, using the piecewise sRGB curve
 * below 1 and a plain 2.2 power above it.
 */
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

#include <cmath>

#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return powf((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return powf(value, 2.2f);
}

float LinearToGammaSpace(float value)
{
    // Negative input becomes 0 here, while GammaToLinearSpace keeps its sign and divides by 12.92.
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * powf(value, 1.0f / 2.4f) - 0.055f;
    if (value == 1.0f)
        return 1.0f;
    return powf(value, 1.0f / 2.2f);
}

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == 1;
}
