/*
 * Fills the margin that is left when an image is placed in a larger one. Uncompressed images get
 * their edge pixels repeated, while block-compressed ones are copied by whole rows of blocks, with
 * the margin optionally zeroed.
 */
#include "Runtime/Graphics/Image/PaddedImageCopy.h"

#include <cstring>

#include "Runtime/Graphics/Image/ImageByteSize.h"

// With 3 x 2 pixels copied into a 4 x 4 image, column 3 of rows 0 and 1 repeats column 2, then
// rows 2 and 3 repeat row 1.
void ExtendImageEdges(const PixelImageView& image, int copiedWidth, int copiedHeight)
{
    if (!image.HasData() || copiedWidth <= 0 || copiedHeight <= 0)
        return;
    const int pixelBytes = GetBytesPerPixel(image.format);
    const int width = copiedWidth < image.width ? copiedWidth : image.width;
    const int height = copiedHeight < image.height ? copiedHeight : image.height;
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = image.Row(y);
        const uint8_t* last = row + (width - 1) * pixelBytes;
        for (int x = width; x < image.width; ++x)
            std::memcpy(row + x * pixelBytes, last, size_t(pixelBytes));
    }
    // Must follow the loop above: the row copied here is already extended, which also fills the
    // corner.
    const size_t rowBytes = size_t(image.width) * size_t(pixelBytes);
    for (int y = height; y < image.height; ++y)
        std::memcpy(image.Row(y), image.Row(height - 1), rowBytes);
}

void CopyCompressedImageIntoLarger(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                                   uint8_t* destination, int destinationWidth, int destinationHeight, bool clearMargin)
{
    const int block = GetTextureFormatBlockSize(format);
    const size_t sourceRowBytes = size_t(ComputeImageByteSize(sourceWidth, block, format));
    const size_t destinationRowBytes = size_t(ComputeImageByteSize(destinationWidth, block, format));
    // Rows of blocks, rounded up: 10 texels with a block size of 4 make 3 rows.
    const int sourceRows = (sourceHeight + block - 1) / block;
    const int destinationRows = (destinationHeight + block - 1) / block;
    if (clearMargin)
        std::memset(destination, 0, destinationRowBytes * size_t(destinationRows));
    // The smaller size wins, so a destination narrower than the source is not overrun.
    const size_t copyBytes = sourceRowBytes < destinationRowBytes ? sourceRowBytes : destinationRowBytes;
    for (int row = 0; row < sourceRows && row < destinationRows; ++row)
        std::memcpy(destination + destinationRowBytes * row, source + sourceRowBytes * row, copyBytes);
}
