#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Image/TextureFormat.h"

// Rectangles of pixels of one image (data, imageWidth x imageHeight in the format, rows in memory
// order), read and written as colour arrays of width x height, row-major. Bad arguments log their
// error and return false with nothing written.

// Writes colors (at least width x height of colorCount) into the rectangle.
bool SetImagePixels(uint8_t* data, int imageWidth, int imageHeight, TextureFormat format, int x, int y, int width,
                    int height, int colorCount, const ColorRGBAf* colors);

// Reads the rectangle into colors; ETC and ASTC images decode in software, PVRTC only when the
// rectangle is the whole image.
bool GetImagePixels32(const uint8_t* data, int imageWidth, int imageHeight, TextureFormat format, int x, int y,
                      int width, int height, ColorRGBA32* colors);

// The RGBA32 pixels of the whole blocks around a rectangle of a compressed image.
struct DecodedRegion
{
    dynamic_array<uint8_t> pixels = dynamic_array<uint8_t>(kMemTempAlloc);
    int originX = 0;     // image column of the region's first pixel
    int originY = 0;     // image row of the region's first row
    int rowLength = 0;   // pixels per row
};

// Decodes the block-aligned region around (x, y, width, height) through the software decoders
// (the whole image for PVRTC). False when the format has no decoder.
bool DecodeCompressedRegion(const uint8_t* data, int imageWidth, int imageHeight, TextureFormat format, int x, int y,
                            int width, int height, DecodedRegion& region);
