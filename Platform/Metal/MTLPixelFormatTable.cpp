/*
 * Translates Metal pixel formats into OpenGL ES entries that describe their storage, pixel
 * transfers and size. MTLGlFormatOf is the way in: the PVRTC and ASTC families are recognised by
 * enum range and go to their own helpers, and the rest pass through a switch whose rows are built
 * by small constructors that fill in the derived flags. MTLBytesPerRow works from the same entry,
 * so a new format needs its row there before its row size comes out non-zero. Nothing here keeps
 * state or calls the driver.
 */
#include "Platform/Metal/MTLPixelFormatTable.h"

#include <GLES3/gl32.h>

namespace
{
// The floatingPoint and integer flags are derived from the transfer type and format, so a table
// row cannot contradict them. The block size stays 1 by 1 from the struct's defaults.
MTLGlFormat Plain(uint32_t internalFormat, uint32_t format, uint32_t type, uint32_t bytes)
{
    MTLGlFormat result;
    result.internalFormat = internalFormat;
    result.format = format;
    result.type = type;
    result.bytesPerPixel = bytes;
    result.floatingPoint = type == GL_FLOAT || type == GL_HALF_FLOAT || type == GL_UNSIGNED_INT_10F_11F_11F_REV;
    result.integer = format == GL_RED_INTEGER || format == GL_RG_INTEGER || format == GL_RGBA_INTEGER;
    return result;
}

// The argument is a copy, so a row can wrap Plain() directly; internal format and size stay those
// of the RGBA twin.
MTLGlFormat Swapped(MTLGlFormat format)
{
    format.swapRedBlue = true;
    return format;
}

// The transfer format and type stay 0, because OpenGL's compressed uploads take just the internal
// format and a byte count.
MTLGlFormat Compressed(uint32_t internalFormat, uint32_t blockWidth, uint32_t blockHeight, uint32_t blockBytes)
{
    MTLGlFormat result;
    result.internalFormat = internalFormat;
    result.bytesPerPixel = blockBytes;
    result.blockWidth = blockWidth;
    result.blockHeight = blockHeight;
    result.compressed = true;
    return result;
}

MTLGlFormat DepthStencil(uint32_t internalFormat, uint32_t format, uint32_t type, uint32_t bytes, bool depth, bool stencil)
{
    MTLGlFormat result = Plain(internalFormat, format, type, bytes);
    result.depth = depth;
    result.stencil = stencil;
    // Plain() sets the flag for GL_FLOAT, which Depth32Float uses; it is cleared so that the flag
    // marks floating-point colour formats and not depth.
    result.floatingPoint = false;
    return result;
}

// ASTC block sizes by the LDR format number; the sRGB forms are 18 below them.
MTLGlFormat Astc(MTLPixelFormat format)
{
    // The LDR numbers lie above the sRGB ones, so one comparison separates the two. ASTC_4x4_sRGB
    // is 186: it is below 204, and 186 + 18 = 204 selects the 4x4 case with the sRGB internal
    // format.
    const bool srgb = format < MTLPixelFormatASTC_4x4_LDR;
    const uint64_t ldr = srgb ? format + 18 : format;
    switch (ldr)
    {
    case MTLPixelFormatASTC_4x4_LDR: return Compressed(srgb ? GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4 : GL_COMPRESSED_RGBA_ASTC_4x4, 4, 4, 16);
    case MTLPixelFormatASTC_5x5_LDR: return Compressed(srgb ? GL_COMPRESSED_SRGB8_ALPHA8_ASTC_5x5 : GL_COMPRESSED_RGBA_ASTC_5x5, 5, 5, 16);
    case MTLPixelFormatASTC_6x6_LDR: return Compressed(srgb ? GL_COMPRESSED_SRGB8_ALPHA8_ASTC_6x6 : GL_COMPRESSED_RGBA_ASTC_6x6, 6, 6, 16);
    case MTLPixelFormatASTC_8x8_LDR: return Compressed(srgb ? GL_COMPRESSED_SRGB8_ALPHA8_ASTC_8x8 : GL_COMPRESSED_RGBA_ASTC_8x8, 8, 8, 16);
    case MTLPixelFormatASTC_10x10_LDR: return Compressed(srgb ? GL_COMPRESSED_SRGB8_ALPHA8_ASTC_10x10 : GL_COMPRESSED_RGBA_ASTC_10x10, 10, 10, 16);
    case MTLPixelFormatASTC_12x12_LDR: return Compressed(srgb ? GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12 : GL_COMPRESSED_RGBA_ASTC_12x12, 12, 12, 16);
    // The range test that leads here also admits block sizes without a case, such as 5x4; they get
    // the empty entry.
    default: return {};
    }
}

// PVRTC has no OpenGL ES form here: its textures hold the decoded RGBA8 pixels; the block entry
// only measures the source data.
MTLGlFormat Pvrtc(MTLPixelFormat format)
{
    const bool twoBits = format == MTLPixelFormatPVRTC_RGB_2BPP || format == MTLPixelFormatPVRTC_RGB_2BPP_sRGB ||
                         format == MTLPixelFormatPVRTC_RGBA_2BPP || format == MTLPixelFormatPVRTC_RGBA_2BPP_sRGB;
    // Both kinds pack a block into 8 bytes: 8 x 4 pixels at 2 bits and 4 x 4 pixels at 4 bits are
    // each 64 bits. The internal format is 0 as for an unknown format, but the compressed flag and
    // block size are set.
    return Compressed(0, twoBits ? 8 : 4, 4, 8);
}
}

bool MTLIsPvrtcFormat(MTLPixelFormat format)
{
    // Relies on the PVRTC values being contiguous in the enum, from the first named here to the
    // last.
    return format >= MTLPixelFormatPVRTC_RGB_2BPP && format <= MTLPixelFormatPVRTC_RGBA_4BPP_sRGB;
}

bool MTLIsAstcFormat(MTLPixelFormat format)
{
    return format >= MTLPixelFormatASTC_4x4_sRGB && format <= MTLPixelFormatASTC_12x12_LDR;
}

bool MTLIsSrgbFormat(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatR8Unorm_sRGB:
    case MTLPixelFormatRGBA8Unorm_sRGB:
    case MTLPixelFormatBGRA8Unorm_sRGB:
    case MTLPixelFormatEAC_RGBA8_sRGB:
    case MTLPixelFormatETC2_RGB8_sRGB:
    case MTLPixelFormatETC2_RGB8A1_sRGB: return true;
    default:
        // Within the PVRTC range each sRGB value is its linear twin plus one and odd:
        // PVRTC_RGB_2BPP is 160 and its sRGB form 161.
        if (MTLIsPvrtcFormat(format))
            return (format & 1u) != 0;
        return MTLIsAstcFormat(format) && format < MTLPixelFormatASTC_4x4_LDR;
    }
}

MTLGlFormat MTLGlFormatOf(MTLPixelFormat format)
{
    // The range tests come first because the switch below has no rows for these two families;
    // without them both would end in its default.
    if (MTLIsPvrtcFormat(format))
        return Pvrtc(format);
    if (MTLIsAstcFormat(format))
        return Astc(format);
    switch (format)
    {
    case MTLPixelFormatA8Unorm: return Plain(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
    case MTLPixelFormatR8Unorm: return Plain(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
    // Core OpenGL ES has no one-channel sRGB format, so the texels are stored as plain R8.
    case MTLPixelFormatR8Unorm_sRGB: return Plain(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
    case MTLPixelFormatRG8Unorm: return Plain(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2);
    // Half floats take the place of 16-bit normalised values, which core OpenGL ES lacks. The
    // entry equals that of R16Float, floatingPoint flag included.
    case MTLPixelFormatR16Unorm: return Plain(GL_R16F, GL_RED, GL_HALF_FLOAT, 2);
    case MTLPixelFormatR16Float: return Plain(GL_R16F, GL_RED, GL_HALF_FLOAT, 2);
    case MTLPixelFormatRG16Float: return Plain(GL_RG16F, GL_RG, GL_HALF_FLOAT, 4);
    case MTLPixelFormatRGBA16Float: return Plain(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8);
    case MTLPixelFormatR32Float: return Plain(GL_R32F, GL_RED, GL_FLOAT, 4);
    case MTLPixelFormatRG32Float: return Plain(GL_RG32F, GL_RG, GL_FLOAT, 8);
    case MTLPixelFormatRGBA32Float: return Plain(GL_RGBA32F, GL_RGBA, GL_FLOAT, 16);
    case MTLPixelFormatR32Uint: return Plain(GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, 4);
    case MTLPixelFormatRG32Uint: return Plain(GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, 8);
    case MTLPixelFormatRGBA32Uint: return Plain(GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 16);
    case MTLPixelFormatRGBA8Unorm: return Plain(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4);
    case MTLPixelFormatRGBA8Unorm_sRGB: return Plain(GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4);
    case MTLPixelFormatBGRA8Unorm: return Swapped(Plain(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4));
    case MTLPixelFormatBGRA8Unorm_sRGB: return Swapped(Plain(GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4));
    case MTLPixelFormatB5G6R5Unorm: return Plain(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2);
    case MTLPixelFormatABGR4Unorm: return Plain(GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2);
    case MTLPixelFormatA1BGR5Unorm: return Plain(GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2);
    case MTLPixelFormatRGB10A2Unorm: return Plain(GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4);
    case MTLPixelFormatRG11B10Float: return Plain(GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, 4);
    case MTLPixelFormatEAC_R11Unorm: return Compressed(GL_COMPRESSED_R11_EAC, 4, 4, 8);
    case MTLPixelFormatEAC_R11Snorm: return Compressed(GL_COMPRESSED_SIGNED_R11_EAC, 4, 4, 8);
    case MTLPixelFormatEAC_RG11Unorm: return Compressed(GL_COMPRESSED_RG11_EAC, 4, 4, 16);
    case MTLPixelFormatEAC_RG11Snorm: return Compressed(GL_COMPRESSED_SIGNED_RG11_EAC, 4, 4, 16);
    case MTLPixelFormatEAC_RGBA8: return Compressed(GL_COMPRESSED_RGBA8_ETC2_EAC, 4, 4, 16);
    case MTLPixelFormatEAC_RGBA8_sRGB: return Compressed(GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC, 4, 4, 16);
    case MTLPixelFormatETC2_RGB8: return Compressed(GL_COMPRESSED_RGB8_ETC2, 4, 4, 8);
    case MTLPixelFormatETC2_RGB8_sRGB: return Compressed(GL_COMPRESSED_SRGB8_ETC2, 4, 4, 8);
    case MTLPixelFormatETC2_RGB8A1: return Compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 4, 4, 8);
    case MTLPixelFormatETC2_RGB8A1_sRGB: return Compressed(GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2, 4, 4, 8);
    case MTLPixelFormatDepth32Float: return DepthStencil(GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, true, false);
    case MTLPixelFormatStencil8: return DepthStencil(GL_STENCIL_INDEX8, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1, false, true);
    // A transferred pixel is 8 bytes: a 32-bit float depth, then a 32-bit word with the stencil in
    // its low 8 bits.
    case MTLPixelFormatDepth32Float_Stencil8:
        return DepthStencil(GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, true, true);
    default: return {};
    }
}

// An unknown format has 0 bytes per pixel and so gives 0, as does a width of 0.
uint64_t MTLBytesPerRow(MTLPixelFormat format, uint64_t width)
{
    const MTLGlFormat gl = MTLGlFormatOf(format);
    // Rounds up to whole blocks, since a partly covered block is still stored in full. For
    // ETC2_RGB8 and a width of 10: (10 + 3) / 4 = 3 blocks, times 8 bytes = 24.
    if (gl.compressed)
        return (width + gl.blockWidth - 1) / gl.blockWidth * gl.bytesPerPixel;
    return width * gl.bytesPerPixel;
}
