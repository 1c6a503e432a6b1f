/*
 * Copies a block-compressed image into the top-left corner of a larger one without decoding it,
 * one row of blocks at a time, and can zero the blocks to the right and below.
 */
#include <algorithm>
#include <cstring>

#include "Runtime/Image/ImageUtilities.h"

namespace
{
int CompressedBlockBytes(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatDXT1: case kTexFormatETC_RGB4: case kTexFormatATC_RGB4: case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED: case kTexFormatETC2_RGB: case kTexFormatETC2_RGBA1:
        return 8;
    default:
        return 16;
    }
}
} // namespace

void CopyCompressedImageIntoLarger(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                                   uint8_t* destination, int destinationWidth, int destinationHeight, bool clearMargin)
{
    const int blockBytes = CompressedBlockBytes(format);
    const int astcBlock = GetASTCBlockSize(format);
    // Formats that report no ASTC block size use 4x4 blocks. Sizes round up to whole blocks: a
    // DXT1 image 10 wide has 3 blocks, or 24 bytes, per row.
    const int block = astcBlock != 0 ? astcBlock : 4;
    const size_t sourceRowBytes = size_t((sourceWidth + block - 1) / block) * blockBytes;
    const size_t destinationRowBytes = size_t((destinationWidth + block - 1) / block) * blockBytes;
    const int sourceRows = (sourceHeight + block - 1) / block;
    const int destinationRows = (destinationHeight + block - 1) / block;
    for (int row = 0; row < sourceRows; ++row)
    {
        uint8_t* out = destination + size_t(row) * destinationRowBytes;
        std::memcpy(out, source + size_t(row) * sourceRowBytes, sourceRowBytes);
        // The destination must have at least as many blocks per row and as many block rows as the
        // source, since this difference is unsigned.
        if (clearMargin)
            std::memset(out + sourceRowBytes, 0, destinationRowBytes - sourceRowBytes);
    }
    if (clearMargin && destinationRows > sourceRows)
        std::memset(destination + size_t(sourceRows) * destinationRowBytes, 0,
                    size_t(destinationRows - sourceRows) * destinationRowBytes);
}
