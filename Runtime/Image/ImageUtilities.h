#pragma once
#include <cstdint>

#include "Runtime/Image/PixelImageView.h"

// Copies a block-compressed image into the top-left corner of a larger one, block row by block
// row; with clearMargin the rest of the larger image becomes zero bytes.
void CopyCompressedImageIntoLarger(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                                   uint8_t* destination, int destinationWidth, int destinationHeight, bool clearMargin);

// Repeats the last content column into the columns right of contentWidth, then the last content
// row (extended the same way) into the rows from contentHeight on.
void ExtendImageEdges(const PixelImageView& image, int contentWidth, int contentHeight);

// Turns a two-channel normal map (x in byte 3, y in byte 1 of 4-byte pixels) into an RGB normal:
// byte 0 = x, byte 2 = the reconstructed z, byte 3 = 255.
void UnpackNormalMapXY(const PixelImageView& image);
