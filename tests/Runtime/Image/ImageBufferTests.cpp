/*
 * Checks when an image buffer allocates, reuses or drops its memory, how it converts and resizes
 * its own pixels, and how a mip chain is built in place. Buffer tests compare data pointers and
 * row sizes as well as pixels. Chain tests keep the levels in one vector, first level in front,
 * with room behind it for the levels BuildMipChain writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/MipChain.h"

TEST(ImageBuffer, AllocatesOnlyForAcceptedImages)
{
    EXPECT_FALSE(ImageBuffer().GetData());
    // Block-compressed formats and empty sizes leave the buffer without data.
    EXPECT_FALSE(ImageBuffer(4, 4, kTexFormatDXT1).GetData());
    EXPECT_FALSE(ImageBuffer(0, 4, kTexFormatRGBA32).GetData());
    const ImageBuffer image(5, 3, kTexFormatRGB24);
    ASSERT_TRUE(image.GetData());
    EXPECT_EQ(image.GetRowBytes(), 15);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetData()) % 16, 0u);
}

TEST(ImageBuffer, ReformatReusesABlockThatIsLargeEnough)
{
    ImageBuffer image(4, 4, kTexFormatRGBA32);
    uint8_t* block = image.GetData();
    // 2 * 2 * 4 = 16 bytes fit into the 64 already held, so the pointer stays and only the row
    // shrinks.
    image.Reformat(2, 2, kTexFormatRGBA32, false);
    EXPECT_EQ(image.GetData(), block);
    EXPECT_EQ(image.GetRowBytes(), 8);
    image.Reformat(2, 2, kTexFormatRGBA32, true);
    EXPECT_EQ(image.GetData(), block);  // the same size as before this call
    image.Reformat(8, 8, kTexFormatRGBA32, false);
    EXPECT_EQ(image.GetWidth(), 8);
    ASSERT_TRUE(image.GetData());
    image.Reformat(4, 4, kTexFormatDXT5, false);
    EXPECT_FALSE(image.GetData());
}

TEST(ImageBuffer, ConvertsAndResizesFromItself)
{
    ImageBuffer image(2, 1, kTexFormatRGBA32);
    const uint8_t pixels[] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::memcpy(image.GetData(), pixels, sizeof(pixels));
    image.Resize(2, 1, kTexFormatARGB32, kBlitCopy);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData(), image.GetData() + 8), (std::vector<uint8_t>{40, 10, 20, 30, 80, 50, 60, 70}));
    // Both pixels are averaged channel by channel: (40 + 80) / 2 = 60 and (10 + 50) / 2 = 30.
    image.Resize(1, 1, kTexFormatARGB32, kBlitBilinear);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData(), image.GetData() + 4), (std::vector<uint8_t>{60, 30, 40, 50}));

    ImageBuffer copy;
    copy.AssignFrom(image);
    EXPECT_EQ(copy.GetFormat(), kTexFormatARGB32);
    EXPECT_EQ(std::memcmp(copy.GetData(), image.GetData(), 4), 0);
}

TEST(MipChain, LevelsAverageTheLevelAbove)
{
    // 4x2 Alpha8: level 1 is 2x1, level 2 is 1x1.
    std::vector<uint8_t> chain = {0, 10, 20, 30, 40, 50, 60, 70, 0, 0, 0};
    BuildMipChain(chain.data(), 4, 2, 1, kTexFormatAlpha8);
    EXPECT_EQ(chain[8], 25);  // mean of 0, 10, 40, 50
    EXPECT_EQ(chain[9], 45);
    EXPECT_EQ(chain[10], 35);
}

TEST(MipChain, VolumeSlicesAverageBytewise)
{
    // 1x1x2 Alpha8 and a 1x1x3 volume whose third slice is left out of the average.
    std::vector<uint8_t> pair = {101, 200, 0};
    BuildMipChain(pair.data(), 1, 1, 2, kTexFormatAlpha8);
    EXPECT_EQ(pair[2], 150);
    std::vector<uint8_t> rgba = {255, 0, 10, 3, 1, 0, 20, 4, 0};
    rgba.resize(12);
    // No carry may cross channels: 255 + 1 gives 128 and leaves its neighbour 0, while 3 + 4 is
    // cut to 3.
    BuildMipChain(rgba.data(), 1, 1, 2, kTexFormatRGBA32);
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 8, rgba.end()), (std::vector<uint8_t>{128, 0, 15, 3}));
}
