#pragma once
#include <cstdint>

#include "Platform/Metal/MTLTypes.h"

// The Metal pixel format an upload in a TextureFormat is stored in, and the TextureFormat the
// source pixels are converted to first (the same format when no conversion is needed).
struct MetalUploadFormat
{
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    int32_t uploadFormat = 0;
};

MetalUploadFormat MetalUploadFormatOf(int32_t textureFormat, bool sRGB);
// The pixel format of a render texture format (surface flag 0x04 picks the sRGB form).
MTLPixelFormat MetalRenderTextureFormatOf(int32_t renderTextureFormat, bool sRGB);
// Read-back: the TextureFormat of a Metal pixel format.
int32_t MetalTextureFormatOfPixelFormat(MTLPixelFormat format);
// The smallest mip size the format uploads (blocks and PVRTC's minimum), 1 for plain formats.
int32_t MetalMinimumMipSize(int32_t textureFormat, bool cube);
// Levels kept of a request: those below the minimum size are dropped.
int32_t MetalUploadMipCount(int32_t textureFormat, int32_t requested, bool cube);
// The TextureFormat a compressed Metal pixel format comes from (for the decoder hook), or 0.
int32_t MetalCompressedTextureFormatOf(MTLPixelFormat format);
