#pragma once
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// Decodes a DXT1, DXT3 or DXT5 image of width x height texels into 8-bit RGBA pixels of a
// destinationWidth x destinationHeight image (at least one block in each direction; texels past the
// image's own size are left as decoded). False, writing nothing, for other formats. The device's
// upload uses it where the GPU lacks S3TC; the engine's general software decoding has no DXT path.
bool DecodeDXTImage(TextureFormat format, int width, int height, const uint8_t* source, int destinationWidth,
                    int destinationHeight, uint8_t* destination);
