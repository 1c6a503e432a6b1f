#pragma once

#include <cstdint>

#include "Platform/Metal/MTLTypes.h"

// How a Metal pixel format lives in OpenGL ES: the sized internal format, the format and type of
// its pixel transfers, and the bytes of a pixel (or of a block for compressed formats). BGRA
// formats are stored as RGBA with their red and blue swapped at every CPU transfer.
struct MTLGlFormat
{
    uint32_t internalFormat = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    uint32_t bytesPerPixel = 0;  // per block for compressed formats
    uint32_t blockWidth = 1;
    uint32_t blockHeight = 1;
    bool compressed = false;
    bool swapRedBlue = false;
    bool depth = false;
    bool stencil = false;
    bool floatingPoint = false;
    bool integer = false;
};

// The format's entry; internalFormat 0 for a format the layer does not know.
MTLGlFormat MTLGlFormatOf(MTLPixelFormat format);
bool MTLIsPvrtcFormat(MTLPixelFormat format);
bool MTLIsAstcFormat(MTLPixelFormat format);
bool MTLIsSrgbFormat(MTLPixelFormat format);
// Bytes of a row of `width` pixels (of the blocks covering them).
uint64_t MTLBytesPerRow(MTLPixelFormat format, uint64_t width);
