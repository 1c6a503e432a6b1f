/*
 * Reads and writes rectangles of pixels in raw image data, converting between the stored format
 * and colours. Writing covers uncompressed formats only; reading also decodes compressed ones,
 * through a temporary region of RGBA32 pixels from which the wanted rectangle is copied. Arguments
 * are checked before any pixel is touched, and a refused one logs an error and returns false.
 * Colour arrays are packed, with exactly width entries to a row.
 */
#include "Runtime/Image/ImagePixels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/PixelColor.h"

namespace
{
// This range test, like the ETC2 one below, relies on the order of the enum: a format inserted
// between the two ends would be accepted too.
bool IsPVRTCFormat(TextureFormat format)
{
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

bool IsBlockDecodedFormat(TextureFormat format)
{
    return GetASTCBlockSize(format) != 0 || format == kTexFormatETC_RGB4 ||
           (format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8);
}

bool IsOutOfBounds(int imageWidth, int imageHeight, int x, int y, int width, int height)
{
    // A rectangle may touch the far edges: x 2 with width 2 fits an image 4 wide.
    return x < 0 || y < 0 || x + width < 0 || y + height < 0 || x + width > imageWidth || y + height > imageHeight;
}

// The out-of-bounds message names the last of the failed conditions.
void ReportReadOutOfBounds(int imageWidth, int imageHeight, int x, int y, int width, int height)
{
    char message[256] = "Texture rectangle is out of bounds";
    if (x < 0)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d < 0)", y);
    if (x + width > imageWidth)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d + %d > %d)", x, width, imageWidth);
    if (y + height > imageHeight)
        std::snprintf(message, 255, "Texture rectangle is out of bounds (%d + %d > %d)", y, height, imageHeight);
    ErrorString(message);
}

// Differs from the read list: the one- and two-channel half and float formats can be written but
// not read, and BGRA32 can be read but not written.
bool IsPixelWriteFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: case kTexFormatRGB24: case kTexFormatRGBA32: case kTexFormatARGB32: case kTexFormatRGB565:
    case kTexFormatRHalf: case kTexFormatRGHalf: case kTexFormatRGBAHalf:
    case kTexFormatRFloat: case kTexFormatRGFloat: case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}

bool IsPixelReadFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: case kTexFormatRGB24: case kTexFormatRGBA32: case kTexFormatARGB32: case kTexFormatRGB565:
    case kTexFormatBGRA32: case kTexFormatRGBAHalf: case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}

// For non-negative values. It divides rather than masks because ASTC block sizes need not be
// powers of two: 7 in steps of 5 gives 10.
int RoundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

// Bytes of one block of a block-compressed format decoded by rows of blocks.
int FormatBlockBytes(TextureFormat format)
{
    return format == kTexFormatETC_RGB4 || format == kTexFormatETC2_RGB || format == kTexFormatETC2_RGBA1 ? 8 : 16;
}

// Decodes one row of blocks. Blocks the image's stored size does not hold decode from zeros.
void DecodeBlockRow(TextureFormat format, const uint8_t* data, size_t dataBytes, size_t offset, int regionWidth,
                    int block, uint8_t* out)
{
    // regionWidth must be a multiple of the block size, or the division would lose the last
    // partial block.
    const size_t rowBytes = size_t(regionWidth / block) * size_t(FormatBlockBytes(format));
    if (offset + rowBytes <= dataBytes)
    {
        DecompressNativeTextureFormat(format, regionWidth, block, data + offset, regionWidth, block, out);
        return;
    }
    // A 5x4 ETC2_RGB image is stored in 10 bytes but spans two 8-byte blocks. Its row is decoded
    // from a 16-byte copy, whose last 6 bytes stay zero, rather than from beyond the data.
    dynamic_array<uint8_t> padded(rowBytes, 0, kMemTempAlloc);
    // An offset at or past the end copies nothing; without the test the subtraction would wrap
    // around.
    if (offset < dataBytes)
        std::memcpy(padded.data(), data + offset, dataBytes - offset);
    DecompressNativeTextureFormat(format, regionWidth, block, padded.data(), regionWidth, block, out);
}
} // namespace

bool SetImagePixels(uint8_t* data, int imageWidth, int imageHeight, TextureFormat format, int x, int y, int width,
                    int height, int colorCount, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ErrorString(kUnsupportedPixelWriteFormatMessage);
        return false;
    }
    if (width <= 0 || height <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // Multiplied in 64 bits, since 65536 x 65536 would overflow an int and could let a short array
    // through.
    if (int64_t(colorCount) < int64_t(width) * height)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    if (IsOutOfBounds(imageWidth, imageHeight, x, y, width, height))
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    // Not every uncompressed format has a writer, so passing the compressed test above is not
    // enough.
    if (!IsPixelWriteFormat(format))
    {
        ErrorString(kUnsupportedPixelWriteFormatMessage);
        return false;
    }
    const int pixelBytes = GetBytesPerPixel(format);
    const size_t rowBytes = size_t(ComputeRowBytes(imageWidth, format));
    for (int row = 0; row < height; ++row)
    {
        // Rows are stepped by the stride of the whole image, not by the width of the rectangle.
        uint8_t* pixel = data + size_t(y + row) * rowBytes + size_t(x) * pixelBytes;
        for (int column = 0; column < width; ++column, pixel += pixelBytes)
            SetPixelColor(pixel, colors[size_t(row) * width + column], format);
    }
    return true;
}

// Fills region with RGBA32 pixels covering at least the rectangle, and records where they start
// and how long their rows are. The rectangle must already be checked against the image, since
// nothing here does so.
bool DecodeCompressedRegion(const uint8_t* data, int imageWidth, int imageHeight, TextureFormat format, int x, int y,
                            int width, int height, DecodedRegion& region)
{
    if (IsPVRTCFormat(format))
    {
        // PVRTC blends neighbouring blocks, so the whole image is decoded whatever rectangle was
        // asked for, and the region starts at 0, 0.
        region.pixels.resize_uninitialized(size_t(imageWidth) * size_t(imageHeight) * 4);
        region.originX = region.originY = 0;
        region.rowLength = imageWidth;
        return DecompressNativeTextureFormat(format, imageWidth, imageHeight, data, imageWidth, imageHeight, region.pixels.data());
    }
    if (!IsBlockDecodedFormat(format))
        return false;
    // The region grows outwards to block borders. With 4x4 blocks, x 5 and width 5 give originX 4
    // and an end of 10 rounded up to 12, so rowLength is 8; the region may thus reach past the
    // image's own edge.
    const int block = GetCompressedBlockDimension(format);
    region.originX = x / block * block;
    region.originY = y / block * block;
    region.rowLength = RoundUp(x + width, block) - region.originX;
    const int regionHeight = RoundUp(y + height, block) - region.originY;
    region.pixels.resize_uninitialized(size_t(region.rowLength) * size_t(regionHeight) * 4);
    const size_t dataBytes = size_t(ComputeImageByteSize(imageWidth, imageHeight, format));
    const size_t blocksPerRow = size_t((imageWidth + block - 1) / block);
    // Rows of blocks are decoded one at a time because those of a narrow region are not adjacent
    // in the source.
    for (int row = 0; row < regionHeight; row += block)
    {
        const size_t blockRow = size_t(region.originY + row) / size_t(block);
        // In an image 10 wide, with 3 blocks of 8 bytes to a row, a region starting at 4, 4 begins
        // at (1 * 3 + 1) * 8 = 32.
        const size_t offset = (blockRow * blocksPerRow + size_t(region.originX / block)) * size_t(FormatBlockBytes(format));
        DecodeBlockRow(format, data, dataBytes, offset, region.rowLength, block,
                       region.pixels.data() + size_t(row) * size_t(region.rowLength) * 4);
    }
    return true;
}

bool GetImagePixels32(const uint8_t* data, int imageWidth, int imageHeight, TextureFormat format, int x, int y,
                      int width, int height, ColorRGBA32* colors)
{
    if (width <= 0 || height <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    if (IsOutOfBounds(imageWidth, imageHeight, x, y, width, height))
    {
        ReportReadOutOfBounds(imageWidth, imageHeight, x, y, width, height);
        return false;
    }
    const bool wholeImage = x == 0 && y == 0 && width == imageWidth && height == imageHeight;
    // Part of a PVRTC image does not enter this branch; it reaches the format test below, which
    // refuses it with an error.
    if (IsBlockDecodedFormat(format) || (IsPVRTCFormat(format) && wholeImage))
    {
        DecodedRegion region;
        if (!DecodeCompressedRegion(data, imageWidth, imageHeight, format, x, y, width, height, region))
            return false;
        for (int row = 0; row < height; ++row)
        {
            // The rectangle usually starts inside the region, so its offset from the region's
            // origin is added: x 5 with originX 4 skips one pixel in each row.
            const uint8_t* source = region.pixels.data() +
                                    (size_t(y - region.originY + row) * size_t(region.rowLength) + size_t(x - region.originX)) * 4;
            // Decoded pixels are already R, G, B, A bytes, so rows are copied whole without
            // converting each colour.
            std::memcpy(colors + size_t(row) * width, source, size_t(width) * 4);
        }
        return true;
    }
    if (!IsPixelReadFormat(format))
    {
        ErrorString(kUnsupportedPixelReadFormatMessage);
        return false;
    }
    const int pixelBytes = GetBytesPerPixel(format);
    const size_t rowBytes = size_t(ComputeRowBytes(imageWidth, format));
    for (int row = 0; row < height; ++row)
    {
        // Uncompressed pixels are read in place, and each is converted to 8 bits a channel by its
        // format.
        const uint8_t* pixel = data + size_t(y + row) * rowBytes + size_t(x) * pixelBytes;
        for (int column = 0; column < width; ++column, pixel += pixelBytes)
            GetPixelColor32(pixel, format, colors[size_t(row) * width + column]);
    }
    return true;
}
