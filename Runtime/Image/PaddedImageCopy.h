#pragma once
#include "Runtime/Image/PixelImageView.h"

// Copies placed into the top-left corner of a larger image, for padded GPU copies of textures
// whose size the device cannot take.

// Repeats each row's last copied pixel to the row's end and the last copied row down to the bottom.
void ExtendImageEdges(const PixelImageView& image, int copiedWidth, int copiedHeight);

// Copies the block rows of a compressed level into the top-left of a larger level of the same
// format; with clearMargin the rest of the destination is zeroed.
void CopyCompressedImageIntoLarger(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                                   uint8_t* destination, int destinationWidth, int destinationHeight, bool clearMargin);
