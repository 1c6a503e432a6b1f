/*
 * Picks the four decode values for a texture's encoding number, in gamma or linear color space.
 * The variant with intensity folds a brightness factor into the first value and leaves encodings
 * it does not scale to ComputeHDRDecodeValues.
 */
#include "Runtime/Graphics/Texture/HDRDecode.h"

#include <cmath>

#include "Runtime/GfxDevice/ColorSpaceConversion.h"

namespace
{
// These are 2 and 5 raised to the power 2.2, the linear counterparts of the gamma multipliers 2
// and 5.
constexpr float kTwoToThePower2_2 = 4.594794f;
constexpr float kFiveToThePower2_2 = 34.493244f;
constexpr float kRGBMRange = 5.0f;
constexpr float kNoDecodeY = 0.01f;

bool IsDoubleLDR(int32_t encoding)
{
    return encoding == 1 || encoding == 7;
}

bool IsRGBM(int32_t encoding)
{
    return encoding == 2 || encoding == 5;
}

constexpr int32_t kNormalMapEncoding = 4;
const Vector4f kNormalMapDecode(2.0f, kNoDecodeY, -1.0f, 0.0f);
const Vector4f kNoDecode(1.0f, kNoDecodeY, 0.0f, 0.0f);
}

Vector4f ComputeHDRDecodeValues(int32_t encoding, bool linearColorSpace)
{
    if (IsDoubleLDR(encoding))
        return Vector4f(linearColorSpace ? kTwoToThePower2_2 : 2.0f, kNoDecodeY, 0.0f, 0.0f);
    if (IsRGBM(encoding))
        return linearColorSpace ? Vector4f(kFiveToThePower2_2, 2.2f, 0.0f, 0.0f) : Vector4f(kRGBMRange, 1.0f, 0.0f, 0.0f);
    if (encoding == kNormalMapEncoding)
        return kNormalMapDecode;
    return kNoDecode;
}

Vector4f ComputeHDRDecodeValuesWithIntensity(int32_t encoding, bool linearColorSpace, float intensity)
{
    if (encoding == 0)
        return Vector4f(linearColorSpace ? GammaToLinearSpace(intensity) : intensity, kNoDecodeY, 0.0f, 0.0f);
    // The doubled intensity is converted as one value; in gamma space an intensity of 1.5 gives 3.
    if (IsDoubleLDR(encoding))
        return Vector4f(linearColorSpace ? GammaToLinearSpace(2.0f * intensity) : 2.0f * intensity, kNoDecodeY, 0.0f, 0.0f);
    // Only the intensity is converted, since the linear range constant already includes the power.
    if (IsRGBM(encoding))
        return linearColorSpace ? Vector4f(GammaToLinearSpace(intensity) * kFiveToThePower2_2, 2.2f, 0.0f, 0.0f)
                                : Vector4f(kRGBMRange * intensity, 1.0f, 0.0f, 0.0f);
    // Encoding 4 and unknown encodings ignore the intensity.
    return ComputeHDRDecodeValues(encoding, linearColorSpace);
}
