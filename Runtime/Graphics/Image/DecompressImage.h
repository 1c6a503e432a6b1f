#pragma once
#include <cstdint>

#include "Runtime/Graphics/Image/TextureFormat.h"

// Decodes a block-compressed image of width x height texels into 8-bit RGBA pixels of a
// destinationWidth x destinationHeight image (at least one block in each direction; texels past the
// image's own size are left as decoded). DXT1, DXT3 and DXT5 are decoded; false for other formats,
// whose destination is cleared to transparent black.
bool DecompressImage(TextureFormat format, int width, int height, const uint8_t* source, int destinationWidth,
                     int destinationHeight, uint8_t* destination);

// Prints that the GPU cannot take the format and that the texture is decompressed instead.
void PrintDecompressionWarning(TextureFormat format);

// A block-compressed format whose entry in the device's texture-format support table is false.
bool IsUnsupportedCompressedFormat(TextureFormat format);
