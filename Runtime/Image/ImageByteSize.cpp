/*
 * Computes how many bytes an image or its mip chain takes, choosing the rule by format: whole
 * blocks, bits per pixel with a minimum size, or plain bytes per pixel. The chain is the sum of
 * the single levels, each at least 1x1.
 */
#include "Runtime/Image/ImageByteSize.h"

#include <algorithm>

namespace
{
int64_t BlockBytes(int64_t width, int64_t height, int64_t blockBytes)
{
    // Partial blocks count whole: 5x5 pixels in 8-byte blocks take 2 * 2 * 8 = 32 bytes.
    return ((width + 3) / 4) * ((height + 3) / 4) * blockBytes;
}

// N bits per pixel, the image counting as at least minWidth x minHeight.
int64_t BitsPerPixelBytes(int64_t width, int64_t height, int64_t bits, int64_t minWidth, int64_t minHeight)
{
    // The minimum applies to each side, but larger sizes are not rounded up to blocks: at 4 bits,
    // 1x1 counts as 4x4 and takes 8 bytes, while 5x4 takes 10.
    return (std::max(width, minWidth) * bits * std::max(height, minHeight) + 7) / 8;
}

int64_t AstcBytes(int64_t width, int64_t height, int64_t block)
{
    // An ASTC block is 16 bytes whatever its dimensions, so larger blocks mean fewer bits per
    // pixel.
    return ((width + block - 1) / block) * ((height + block - 1) / block) * 16;
}
}

int64_t ComputeImageByteSize(int width, int height, TextureFormat format)
{
    if (width <= 0 || height <= 0)
        return 0;
    switch (format)
    {
    case kTexFormatDXT3: case kTexFormatDXT5: case kTexFormatATC_RGBA8:
        return BlockBytes(width, height, 16);
    case kTexFormatDXT1: case kTexFormatATC_RGB4:
        return BlockBytes(width, height, 8);
    case kTexFormatPVRTC_RGB2: case kTexFormatPVRTC_RGBA2:
        return BitsPerPixelBytes(width, height, 2, 16, 8);
    case kTexFormatPVRTC_RGB4: case kTexFormatPVRTC_RGBA4:
        return BitsPerPixelBytes(width, height, 4, 8, 8);
    case kTexFormatEAC_R: case kTexFormatEAC_R_SIGNED: case kTexFormatETC2_RGB: case kTexFormatETC2_RGBA1:
    case kTexFormatETC_RGB4: case kTexFormatCompressed60:
        return BitsPerPixelBytes(width, height, 4, 4, 4);
    case kTexFormatRaw16:
        return int64_t(width) * height * 2;
    case kTexFormatEAC_RG: case kTexFormatEAC_RG_SIGNED: case kTexFormatETC2_RGBA8: case kTexFormatCompressed61:
        return BitsPerPixelBytes(width, height, 8, 4, 4);
    default:
        // Zero means the format is not ASTC, which also keeps AstcBytes from dividing by zero.
        if (const int astcBlock = GetASTCBlockSize(format))
            return AstcBytes(width, height, astcBlock);
        return int64_t(width) * GetBytesPerPixel(format) * height;
    }
}

int64_t ComputeMipChainByteSize(int width, int height, TextureFormat format, int mipCount)
{
    if (width == 0 || height == 0 || mipCount <= 0)
        return 0;
    int64_t total = 0;
    for (int level = 0; level < mipCount; ++level)
    {
        // Shifting an int by 32 or more is undefined, hence the cap. An 8x2 image has levels 8x2,
        // 4x1, 2x1 and 1x1.
        const int shift = std::min(level, 31);
        total += ComputeImageByteSize(std::max(width >> shift, 1), std::max(height >> shift, 1), format);
    }
    return total;
}

int64_t ComputeTextureByteSizeWithMips(int width, int height, TextureFormat format)
{
    return ComputeMipChainByteSize(width, height, format, CalculateMipLevelCount(width, height, 1));
}
