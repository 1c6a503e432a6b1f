/*
 * Pads an image whose content starts at row 0, column 0 by repeating its last column sideways and
 * then its last row downwards. The columns go first, so the copied row already has its right-hand
 * padding.
 */
#include <cstring>

#include "Runtime/Image/ImageUtilities.h"

void ExtendImageEdges(const PixelImageView& image, int contentWidth, int contentHeight)
{
    if (!image.HasData() || contentWidth <= 0 || contentHeight <= 0)
        return;
    const size_t pixelBytes = size_t(GetBytesPerPixel(image.format));
    const size_t contentBytes = size_t(contentWidth) * pixelBytes;
    for (int y = 0; y < contentHeight; ++y)
    {
        uint8_t* row = image.Row(y);
        // Three content pixels of 4 bytes put the edge pixel at byte 12 - 4 = 8.
        const uint8_t* edge = row + contentBytes - pixelBytes;
        for (int x = contentWidth; x < image.width; ++x)
            std::memcpy(row + size_t(x) * pixelBytes, edge, pixelBytes);
    }
    // The last content row is now extended to the full width: copy it whole.
    const uint8_t* lastContentRow = image.Row(contentHeight - 1);
    for (int y = contentHeight; y < image.height; ++y)
        std::memcpy(image.Row(y), lastContentRow, size_t(image.width) * pixelBytes);
}
