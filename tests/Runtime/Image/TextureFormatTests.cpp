/*
 * Pins down what the format queries answer, how many bytes images and mip chains take, where
 * channels sit in a pixel, and which images a pixel view accepts. A table indexed by format value
 * drives the queries, so a changed answer for any listed format fails here. The size tests cover
 * whole-pixel and block storage, empty images and totals beyond 32 bits. The view tests then show
 * that a view has its own rule for accepted formats, apart from the validity query.
 */
#include <gtest/gtest.h>

#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/PixelLayout.h"

namespace
{
// Expected answers of the eight queries ExpectFacts makes, in the same order. The rows are filled
// by position, so a field moved here would silently shift their meaning.
struct FormatFacts
{
    // Zero where a format has no whole number of bytes for a pixel, as with the block-compressed
    // ones.
    int bytesPerPixel;
    // Independent of the size: RGBFloat has 12 bytes a pixel and is not valid, while value 22 is
    // valid with 0 bytes.
    bool valid;
    bool compressed;
    // The query's answer, which is not the storage block of every format: the PVRTC and ASTC rows
    // expect 1 although their images are sized in blocks.
    int blockSize;
    int minimumUpload;
    bool alpha;
    bool half;
    bool isFloat;
};

// Every value 0-61 and 1000, in order.
const FormatFacts kFormatTable[] = {
    {0, false, false, 1, 1, false, false, false},   // 0
    {1, true, false, 1, 1, true, false, false},     // 1 Alpha8
    {2, true, false, 1, 1, true, false, false},     // 2 ARGB4444
    {3, true, false, 1, 1, false, false, false},    // 3 RGB24
    {4, true, false, 1, 1, true, false, false},     // 4 RGBA32
    {4, true, false, 1, 1, true, false, false},     // 5 ARGB32
    {16, true, false, 1, 1, true, false, true},     // 6 ARGBFloat
    {2, true, false, 1, 1, false, false, false},    // 7 RGB565
    {3, true, false, 1, 1, false, false, false},    // 8 BGR24
    {2, true, false, 1, 1, true, false, false},     // 9 R16
    {0, true, true, 4, 4, false, false, false},     // 10 DXT1
    {0, true, true, 4, 4, true, false, false},      // 11 DXT3
    {0, true, true, 4, 4, true, false, false},      // 12 DXT5
    {2, true, false, 1, 1, true, false, false},     // 13 RGBA4444
    {4, true, false, 1, 1, true, false, false},     // 14 BGRA32
    {2, true, false, 1, 1, false, true, false},     // 15 RHalf
    {4, true, false, 1, 1, false, true, false},     // 16 RGHalf
    {8, true, false, 1, 1, true, true, false},      // 17 RGBAHalf
    {4, true, false, 1, 1, false, false, true},     // 18 RFloat
    {8, true, false, 1, 1, false, false, true},     // 19 RGFloat
    {16, true, false, 1, 1, true, false, true},     // 20 RGBAFloat
    {2, true, false, 1, 1, false, false, false},    // 21 Raw16
    {0, true, false, 1, 1, false, false, false},    // 22
    {12, false, false, 1, 1, false, false, true},   // 23 RGBFloat
    {0, false, false, 1, 1, false, false, false},   // 24
    {0, false, false, 1, 1, false, false, false},   // 25
    {0, false, false, 1, 1, false, false, false},   // 26
    {0, false, false, 1, 1, false, false, false},   // 27
    {0, false, true, 4, 1, false, false, false},    // 28 Crunch28
    {0, false, true, 4, 1, false, false, false},    // 29 Crunch29
    {0, true, true, 1, 16, false, false, false},    // 30 PVRTC_RGB2
    {0, true, true, 1, 16, true, false, false},     // 31 PVRTC_RGBA2
    {0, true, true, 1, 8, false, false, false},     // 32 PVRTC_RGB4
    {0, true, true, 1, 8, true, false, false},      // 33 PVRTC_RGBA4
    {0, true, true, 4, 4, false, false, false},     // 34 ETC_RGB4
    {0, true, true, 4, 4, false, false, false},     // 35 ATC_RGB4
    {0, true, true, 4, 4, true, false, false},      // 36 ATC_RGBA8
    {0, false, false, 1, 1, false, false, false},   // 37
    {0, false, false, 1, 1, false, false, false},   // 38
    {0, false, false, 1, 1, false, false, false},   // 39
    {0, false, false, 1, 1, false, false, false},   // 40
    {0, true, true, 4, 4, false, false, false},     // 41 EAC_R
    {0, true, true, 4, 4, false, false, false},     // 42 EAC_R_SIGNED
    {0, true, true, 4, 4, false, false, false},     // 43 EAC_RG
    {0, true, true, 4, 4, false, false, false},     // 44 EAC_RG_SIGNED
    {0, true, true, 4, 4, false, false, false},     // 45 ETC2_RGB
    {0, true, true, 4, 4, true, false, false},      // 46 ETC2_RGBA1
    {0, true, true, 4, 4, true, false, false},      // 47 ETC2_RGBA8
    {0, true, true, 1, 1, false, false, false},     // 48 ASTC_RGB_4x4
    {0, true, true, 1, 1, false, false, false},     // 49
    {0, true, true, 1, 1, false, false, false},     // 50
    {0, true, true, 1, 1, false, false, false},     // 51
    {0, true, true, 1, 1, false, false, false},     // 52
    {0, true, true, 1, 1, false, false, false},     // 53
    {0, true, true, 1, 1, true, false, false},      // 54 ASTC_RGBA_4x4
    {0, true, true, 1, 1, true, false, false},      // 55
    {0, true, true, 1, 1, true, false, false},      // 56
    {0, true, true, 1, 1, true, false, false},      // 57
    {0, true, true, 1, 1, true, false, false},      // 58
    {0, true, true, 1, 1, true, false, false},      // 59
    {0, true, false, 1, 8, false, false, false},    // 60 Compressed60
    {0, true, false, 1, 8, true, false, false},     // 61 Compressed61
};
// ABGR32 has no row in the table, so its facts stand alone. It is not valid by the query, yet
// PixelImageView accepts it.
const FormatFacts kABGR32Facts = {4, false, false, 1, 1, true, false, false};

void ExpectFacts(TextureFormat format, const FormatFacts& facts)
{
    // The checks below run for many formats from the same lines; the trace adds the format's
    // number to a failure.
    SCOPED_TRACE(format);
    EXPECT_EQ(GetBytesPerPixel(format), facts.bytesPerPixel);
    EXPECT_EQ(IsValidTextureFormat(format), facts.valid);
    EXPECT_EQ(IsCompressedTextureFormat(format), facts.compressed);
    EXPECT_EQ(GetTextureFormatBlockSize(format), facts.blockSize);
    EXPECT_EQ(GetMinimumUploadDimension(format), facts.minimumUpload);
    EXPECT_EQ(HasAlphaTextureFormat(format), facts.alpha);
    EXPECT_EQ(IsHalfFloatFormat(format), facts.half);
    EXPECT_EQ(IsFloatFormat(format), facts.isFloat);
}
}

TEST(TextureFormat, EveryValueAnswersItsFixedFacts)
{
    // Rows are looked up by format value, so a new format needs its row at the matching place
    // before this compiles.
    static_assert(std::size(kFormatTable) == kTextureFormatCount);
    for (TextureFormat format = 0; format < kTextureFormatCount; ++format)
        ExpectFacts(format, kFormatTable[format]);
    ExpectFacts(kTexFormatABGR32, kABGR32Facts);
    // The values just outside the range must answer like the unused value 0 instead of reading
    // past a table.
    ExpectFacts(-1, kFormatTable[0]);
    ExpectFacts(62, kFormatTable[0]);
}

TEST(TextureFormat, ImageByteSizesFollowEachStorageRule)
{
    struct Case
    {
        // Block formats round up to whole blocks: 5 x 5 DXT1 is 2 x 2 blocks of 8 bytes, 32, and
        // 13 x 13 in ASTC 12x12 is 2 x 2 blocks of 16, 64. PVRTC has a smallest size of 32 bytes
        // even for one pixel. An empty side, a Crunch format or an unknown value gives 0.
        int width, height;
        TextureFormat format;
        int64_t bytes;
    } cases[] = {
        {1, 1, kTexFormatPVRTC_RGB2, 32},     {1, 1, kTexFormatPVRTC_RGB4, 32},  {1, 1, kTexFormatETC_RGB4, 8},
        {1, 1, kTexFormatEAC_RG, 16},         {5, 5, kTexFormatDXT1, 32},        {5, 5, kTexFormatDXT5, 64},
        {13, 13, kTexFormatASTC_RGBA_12x12, 64}, {4, 4, kTexFormatCrunch28, 0}, {0, 4, kTexFormatRGBA32, 0},
        {4, 0, kTexFormatDXT1, 0},            {3, 5, kTexFormatRGBAFloat, 240}, {3, 2, kTexFormatRaw16, 12},
        {7, 3, kTexFormatRGB24, 63},          {4, 4, 25, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeImageByteSize(c.width, c.height, c.format), c.bytes) << c.format << " " << c.width << "x" << c.height;
}

TEST(TextureFormat, SizesBeyondFourGigabytesDoNotWrap)
{
    // 16384 * 16384 * 16 is exactly 2^32, which would wrap to 0 in 32 bits.
    EXPECT_EQ(ComputeImageByteSize(16384, 16384, kTexFormatRGBAFloat), int64_t(4) << 30);
    EXPECT_GT(ComputeTextureByteSizeWithMips(16384, 16384, kTexFormatRGBAFloat), int64_t(4) << 30);
}

TEST(TextureFormat, MipCountsAndChainSizes)
{
    // Sides halve rounding down until they reach 1: 256 takes nine levels, but 255 goes 127, 63,
    // 31, 15, 7, 3, 1 and takes eight. The largest side decides, depth included, so 2 x 2 x 64 has
    // seven.
    EXPECT_EQ(CalculateMipLevelCount(256, 1, 1), 9);
    EXPECT_EQ(CalculateMipLevelCount(255, 1, 1), 8);
    EXPECT_EQ(CalculateMipLevelCount(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipLevelCount(1024, 512, 1), 11);
    EXPECT_EQ(CalculateMipLevelCount(0, 0, 0), 0);
    EXPECT_EQ(CalculateMipLevelCount(2, 2, 64), 7);
    // 64 + 16 + 4 bytes for sides of 4, 2 and 1.
    EXPECT_EQ(ComputeMipChainByteSize(4, 4, kTexFormatRGBA32, 3), 84);
    EXPECT_EQ(ComputeMipChainByteSize(4, 4, kTexFormatRGBA32, 0), 0);
    EXPECT_EQ(ComputeMipChainByteSize(0, 4, kTexFormatRGBA32, 3), 0);
    // Levels below 1x1 stay 1x1.
    EXPECT_EQ(ComputeMipChainByteSize(4, 1, kTexFormatRGBA32, 4), 16 + 8 + 4 + 4);
    // The 2 x 2 and 1 x 1 levels still take a whole 8-byte block each, just like the 4 x 4 one.
    EXPECT_EQ(ComputeTextureByteSizeWithMips(8, 8, kTexFormatDXT1), 32 + 8 + 8 + 8);
}

TEST(PixelLayout, ChannelsSitWhereTheMemoryOrderSays)
{
    const PixelLayout& argb = GetPixelLayout(kTexFormatARGB32);
    // Alpha is the first byte in memory, so in a little-endian word it is the lowest and blue, the
    // last, is the highest.
    EXPECT_EQ(argb.alpha.mask, 0x000000FFu);
    EXPECT_EQ(argb.blue.mask, 0xFF000000u);
    const PixelLayout& rgb565 = GetPixelLayout(kTexFormatRGB565);
    EXPECT_EQ(rgb565.red.mask, 0xF800u);
    EXPECT_EQ(rgb565.green.mask, 0x07E0u);
    EXPECT_EQ(rgb565.alpha.bits, 0);
    const PixelLayout& rgbaHalf = GetPixelLayout(kTexFormatRGBAHalf);
    EXPECT_EQ(rgbaHalf.kind, kPixelLayoutHalf);
    // For half formats the shift is the channel's index instead of a bit position, and the mask is
    // the single bit 1 << 3 = 8.
    EXPECT_EQ(rgbaHalf.alpha.shift, 3);
    EXPECT_EQ(rgbaHalf.alpha.mask, 8u);
    // Comparing addresses shows that a format without a layout of its own gets the very RGBA32
    // entry.
    EXPECT_EQ(&GetPixelLayout(kTexFormatDXT1), &GetPixelLayout(kTexFormatRGBA32));
}

TEST(PixelImageView, KeepsDataOnlyForAcceptedFormatsAndSizes)
{
    uint8_t pixels[64] = {};
    // R16 and value 22 pass the validity query but are refused here.
    for (TextureFormat format : {kTexFormatR16, kTexFormatDXT5, kTexFormatUnsized22})
        EXPECT_FALSE(PixelImageView(2, 2, 8, format, pixels).HasData()) << format;
    EXPECT_FALSE(PixelImageView(0, 2, 8, kTexFormatRGBA32, pixels).HasData());
    EXPECT_TRUE(PixelImageView(2, 2, 8, kTexFormatRGBA32, pixels).HasData());
    EXPECT_TRUE(PixelImageView(2, 2, 8, kTexFormatABGR32, pixels).HasData());
    EXPECT_TRUE(PixelImageView(2, 2, 4, kTexFormatRaw16, pixels).HasData());
}

TEST(PixelImageView, SubViewClampsToTheImage)
{
    uint8_t pixels[8 * 8 * 4] = {};
    const PixelImageView image(8, 8, 32, kTexFormatRGBA32, pixels);
    // The start is clamped to 0 and the width separately to 8; the five columns left of the image
    // are not taken off the requested 10. The row size stays the parent's, since the rows still
    // lie in its memory.
    const PixelImageView left = image.SubView(-5, 2, 10, 3);
    EXPECT_EQ(left.data, pixels + 2 * 32);
    EXPECT_EQ(left.width, 8);
    EXPECT_EQ(left.height, 3);
    EXPECT_EQ(left.rowBytes, 32);
    // From (6, 7) only 8 - 6 = 2 columns and 8 - 7 = 1 row remain.
    const PixelImageView corner = image.SubView(6, 7, 5, 5);
    EXPECT_EQ(corner.data, pixels + 7 * 32 + 6 * 4);
    EXPECT_EQ(corner.width, 2);
    EXPECT_EQ(corner.height, 1);
    EXPECT_FALSE(image.SubView(8, 0, 4, 4).HasData());
    // A refused view keeps its format but has no size, and a view taken from it is just as empty.
    const PixelImageView empty = PixelImageView(8, 8, 32, kTexFormatDXT1, pixels).SubView(0, 0, 4, 4);
    EXPECT_EQ(empty.format, kTexFormatDXT1);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.rowBytes, 0);
}
