#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Runtime/Image/DxtBlockDecoder.h"

namespace
{
using DecodedTexel = std::array<uint8_t, 4>;

DecodedTexel TexelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    const uint8_t* texel = &pixels[size_t(y * width + x) * 4];
    return {texel[0], texel[1], texel[2], texel[3]};
}
} // namespace

// Colour end points white (0xFFFF) and black (0x0000); indices 0, 1, 2, 3 on the first row.
TEST(DxtBlockDecoder, Dxt1HasFourColoursOrThreeAndTransparentBlack)
{
    struct Case
    {
        std::array<uint8_t, 4> endPoints;
        DecodedTexel third;
        DecodedTexel fourth;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0x00, 0x00}, {170, 170, 170, 255}, {85, 85, 85, 255}},  // c0 > c1: four colours
        {{0x00, 0x00, 0xFF, 0xFF}, {127, 127, 127, 255}, {0, 0, 0, 0}},       // c0 <= c1: punch-through
    };
    for (const Case& c : cases)
    {
        const uint8_t block[8] = {c.endPoints[0], c.endPoints[1], c.endPoints[2], c.endPoints[3], 0xE4, 0, 0, 0};
        std::vector<uint8_t> pixels(4 * 4 * 4);
        ASSERT_TRUE(DecodeDXTImage(kTexFormatDXT1, 4, 4, block, 4, 4, pixels.data()));
        EXPECT_EQ(TexelAt(pixels, 4, 2, 0), c.third);
        EXPECT_EQ(TexelAt(pixels, 4, 3, 0), c.fourth);
    }
}

TEST(DxtBlockDecoder, Dxt3AndDxt5Alphas)
{
    // DXT3: texel 0 alpha nibble 0x3 (51), texel 1 0xF (255).
    uint8_t dxt3[16] = {0xF3};
    std::vector<uint8_t> pixels(4 * 4 * 4);
    ASSERT_TRUE(DecodeDXTImage(kTexFormatDXT3, 4, 4, dxt3, 4, 4, pixels.data()));
    EXPECT_EQ(TexelAt(pixels, 4, 0, 0)[3], 51);
    EXPECT_EQ(TexelAt(pixels, 4, 1, 0)[3], 255);
    // DXT5 with a0 <= a1: indices 6 and 7 are 0 and 255, index 2 lies a fifth of the way.
    // Texel 0 index 6, texel 1 index 7, texel 2 index 2: bits 110 111 010.
    const uint32_t indices = 6 | (7 << 3) | (2 << 6);
    uint8_t dxt5[16] = {100, 200, uint8_t(indices), uint8_t(indices >> 8)};
    ASSERT_TRUE(DecodeDXTImage(kTexFormatDXT5, 4, 4, dxt5, 4, 4, pixels.data()));
    EXPECT_EQ(TexelAt(pixels, 4, 0, 0)[3], 0);
    EXPECT_EQ(TexelAt(pixels, 4, 1, 0)[3], 255);
    EXPECT_EQ(TexelAt(pixels, 4, 2, 0)[3], 120);
}

TEST(DxtBlockDecoder, ABlockLargerThanTheDestinationIsClippedAndOtherFormatsWriteNothing)
{
    const uint8_t block[8] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<uint8_t> pixels(2 * 2 * 4 + 4, 7);
    ASSERT_TRUE(DecodeDXTImage(kTexFormatDXT1, 2, 2, block, 2, 2, pixels.data()));
    EXPECT_EQ(TexelAt(pixels, 2, 1, 1), (DecodedTexel{255, 255, 255, 255}));
    EXPECT_EQ(pixels.back(), 7);  // nothing written past the 2 x 2 image
    EXPECT_FALSE(DecodeDXTImage(kTexFormatETC_RGB4, 2, 2, block, 2, 2, pixels.data()));
    EXPECT_EQ(TexelAt(pixels, 2, 0, 0), (DecodedTexel{255, 255, 255, 255}));
}
