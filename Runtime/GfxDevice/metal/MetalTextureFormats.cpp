/*
 * Translates the engine's numeric texture and render texture formats to Metal pixel formats and
 * back, and works out how many mip levels an upload can keep. MetalUploadFormatOf is the central
 * table: it also names the format the pixels must be converted to first, and the search for
 * compressed formats runs it backwards. Formats without a Metal counterpart come out as
 * MTLPixelFormatInvalid, which callers have to check.
 */
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"

#include <algorithm>

#include "Runtime/Image/MipLevelCount.h"

namespace
{
MTLPixelFormat MetalSrgbOr(bool sRGB, MTLPixelFormat linear)
{
    // Relies on Metal numbering the sRGB form directly after the linear one, as with RGBA8Unorm 70
    // and RGBA8Unorm_sRGB 71. Pass only formats for which this holds.
    return sRGB ? MTLPixelFormat(linear + 1) : linear;
}

MTLPixelFormat MetalAstcOf(int32_t textureFormat, bool sRGB)
{
    // ASTC needs two tables because its sRGB and LDR values lie in separate ranges, not side by
    // side.
    static const MTLPixelFormat ldr[] = {MTLPixelFormatASTC_4x4_LDR, MTLPixelFormatASTC_5x5_LDR, MTLPixelFormatASTC_6x6_LDR,
                                         MTLPixelFormatASTC_8x8_LDR, MTLPixelFormatASTC_10x10_LDR, MTLPixelFormatASTC_12x12_LDR};
    static const MTLPixelFormat srgb[] = {MTLPixelFormatASTC_4x4_sRGB, MTLPixelFormatASTC_5x5_sRGB, MTLPixelFormatASTC_6x6_sRGB,
                                          MTLPixelFormatASTC_8x8_sRGB, MTLPixelFormatASTC_10x10_sRGB, MTLPixelFormatASTC_12x12_sRGB};
    // Two runs of six formats share the block sizes: 48 and 54 both give index 0 (4x4), 53 and 59
    // give 5 (12x12).
    const int block = (textureFormat - 48) % 6;
    return sRGB ? srgb[block] : ldr[block];
}
}

MetalUploadFormat MetalUploadFormatOf(int32_t textureFormat, bool sRGB)
{
    switch (textureFormat)
    {
    case 1: return {MTLPixelFormatA8Unorm, 1};
    // Here the two numbers differ: pixels in format 2 are converted to 13 before the upload, just
    // as 3, 5 and 8 are converted to 4.
    case 2: return {MTLPixelFormatABGR4Unorm, 13};
    case 13: return {MTLPixelFormatABGR4Unorm, 13};
    case 3:
    case 5:
    case 8: return {MetalSrgbOr(sRGB, MTLPixelFormatRGBA8Unorm), 4};
    case 4: return {MetalSrgbOr(sRGB, MTLPixelFormatRGBA8Unorm), 4};
    case 6:
    case 20: return {MTLPixelFormatRGBA32Float, textureFormat};
    case 7: return {MTLPixelFormatB5G6R5Unorm, 7};
    case 9: return {MTLPixelFormatR16Unorm, 9};
    case 14: return {MetalSrgbOr(sRGB, MTLPixelFormatBGRA8Unorm), 14};
    case 15: return {MTLPixelFormatR16Float, 15};
    case 16: return {MTLPixelFormatRG16Float, 16};
    case 17: return {MTLPixelFormatRGBA16Float, 17};
    case 18: return {MTLPixelFormatR32Float, 18};
    case 19: return {MTLPixelFormatRG32Float, 19};
    case 30: return {MetalSrgbOr(sRGB, MTLPixelFormatPVRTC_RGB_2BPP), 30};
    case 31: return {MetalSrgbOr(sRGB, MTLPixelFormatPVRTC_RGBA_2BPP), 31};
    case 32: return {MetalSrgbOr(sRGB, MTLPixelFormatPVRTC_RGB_4BPP), 32};
    case 33: return {MetalSrgbOr(sRGB, MTLPixelFormatPVRTC_RGBA_4BPP), 33};
    case 41: return {MTLPixelFormatEAC_R11Unorm, 41};
    case 42: return {MTLPixelFormatEAC_R11Snorm, 42};
    case 43: return {MTLPixelFormatEAC_RG11Unorm, 43};
    case 44: return {MTLPixelFormatEAC_RG11Snorm, 44};
    case 45: return {MetalSrgbOr(sRGB, MTLPixelFormatETC2_RGB8), 45};
    case 46: return {MetalSrgbOr(sRGB, MTLPixelFormatETC2_RGB8A1), 46};
    case 47: return {MetalSrgbOr(sRGB, MTLPixelFormatEAC_RGBA8), 47};
    default:
        // The range check protects MetalAstcOf, which does not test its index: 47 would give -1.
        if (textureFormat >= 48 && textureFormat <= 59)
            return {MetalAstcOf(textureFormat, sRGB), textureFormat};
        return {MTLPixelFormatInvalid, textureFormat};
    }
}

MTLPixelFormat MetalRenderTextureFormatOf(int32_t renderTextureFormat, bool sRGB)
{
    switch (renderTextureFormat)
    {
    case 0:
    case 20: return MetalSrgbOr(sRGB, MTLPixelFormatBGRA8Unorm);
    case 2: return MTLPixelFormatRGBA16Float;
    case 4: return MTLPixelFormatB5G6R5Unorm;
    case 5: return MTLPixelFormatABGR4Unorm;
    case 6: return MTLPixelFormatA1BGR5Unorm;
    case 7: return MetalSrgbOr(sRGB, MTLPixelFormatRGBA8Unorm);
    case 8: return MTLPixelFormatRGB10A2Unorm;
    case 9:
    case 22: return MTLPixelFormatRG11B10Float;
    case 11: return MTLPixelFormatRGBA32Float;
    case 12: return MTLPixelFormatRG32Float;
    case 13: return MTLPixelFormatRG16Float;
    case 14: return MTLPixelFormatR32Float;
    case 15: return MTLPixelFormatR16Float;
    case 16: return MetalSrgbOr(sRGB, MTLPixelFormatR8Unorm);
    case 17: return MTLPixelFormatRGBA32Uint;
    case 18: return MTLPixelFormatRG32Uint;
    case 19: return MTLPixelFormatR32Uint;
    default: return MTLPixelFormatInvalid;
    }
}

int32_t MetalTextureFormatOfPixelFormat(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB: return 4;
    case MTLPixelFormatRGBA16Float: return 17;
    case MTLPixelFormatRGBA32Float: return 20;
    // Any other format is read back as 14, the one that uploads as BGRA8Unorm.
    default: return 14;
    }
}

int32_t MetalMinimumMipSize(int32_t textureFormat, bool cube)
{
    if (textureFormat == 30 || textureFormat == 31)
        return 16;
    // Cube faces in these two formats need 16 where a flat texture needs 8.
    if (textureFormat == 32 || textureFormat == 33)
        return cube ? 16 : 8;
    if ((textureFormat >= 10 && textureFormat <= 12) || (textureFormat >= 41 && textureFormat <= 59))
        return 4;
    return 1;
}

int32_t MetalUploadMipCount(int32_t textureFormat, int32_t requested, bool cube)
{
    const int32_t minimum = MetalMinimumMipSize(textureFormat, cube);
    if (minimum <= 1)
        return requested;
    // Subtracts the levels below the minimum. With a minimum of 4, the chain 4, 2, 1 has three
    // levels, so two go: 9 levels from 256 keep 7, ending at 4. A request of 1 would give -1 and
    // is raised to 1.
    const int32_t kept = requested - (CalculateMipLevelCount(minimum, minimum, 1) - 1);
    return kept > 0 ? kept : 1;
}

int32_t MetalCompressedTextureFormatOf(MTLPixelFormat format)
{
    // The lowest match wins, so an ASTC format shared by both runs is reported from 48 to 53,
    // never from 54 to 59.
    for (int32_t textureFormat = 30; textureFormat <= 59; ++textureFormat)
    {
        const MetalUploadFormat linear = MetalUploadFormatOf(textureFormat, false);
        // Numbers in this range without a Metal format yield Invalid; skipping them makes a search
        // for Invalid itself end in 0.
        if (linear.pixelFormat != MTLPixelFormatInvalid &&
            (linear.pixelFormat == format || MetalUploadFormatOf(textureFormat, true).pixelFormat == format))
            return textureFormat;
    }
    return 0;
}
