#pragma once
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// How the channels of an uncompressed format sit in a pixel. Integer formats pack their channels
// into a little-endian word of the pixel's size; float and half formats store whole components,
// and a present channel there is {1, component index, 1 << component index}.
enum PixelLayoutKind : uint8_t
{
    kPixelLayoutInteger,
    kPixelLayoutFloat,
    kPixelLayoutHalf,
};

struct PixelChannel
{
    uint8_t bits;
    uint8_t shift;
    uint32_t mask;
};

struct PixelLayout
{
    PixelLayoutKind kind;
    int bytesPerPixel;
    PixelChannel luminance, alpha, red, green, blue;
};

// Formats without a layout of their own answer the RGBA32 layout.
const PixelLayout& GetPixelLayout(TextureFormat format);
