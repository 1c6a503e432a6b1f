#include <gtest/gtest.h>

#include <cstring>

#include "DecoderTestSupport.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/PvrtcDecoder.h"

namespace
{
struct PvrtcBlockBits
{
    uint32_t modulation;
    uint16_t colorA;  // bit 0 is the block's mode bit
    uint16_t colorB;
};

constexpr uint16_t kOpaqueBlack = 0x8000;
constexpr uint16_t kOpaqueWhite = 0xFFFF;

// A 2 x 2 block grid in the interleaved order: (0,0), (0,1), (1,0), (1,1).
std::vector<uint8_t> PvrtcGrid(const PvrtcBlockBits& p, const PvrtcBlockBits& q, const PvrtcBlockBits& r,
                               const PvrtcBlockBits& s)
{
    std::vector<uint8_t> bytes;
    for (const PvrtcBlockBits* block : {&p, &r, &q, &s})
    {
        const uint32_t color = uint32_t(block->colorA) | (uint32_t(block->colorB) << 16);
        for (uint32_t word : {block->modulation, color})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(word >> (8 * i)));
    }
    return bytes;
}

DecodedPixels DecodePvrtc(bool twoBit, int width, int height, const std::vector<uint8_t>& data)
{
    DecodedPixels pixels(size_t(width) * size_t(height) * 4, 0xAB);
    DecodePVRTCImage(twoBit, width, height, data.data(), data.size(), width, pixels.data());
    return pixels;
}
} // namespace

// Four blocks with colour A red, green, blue and black (modulation 0 shows colour A alone): a
// 4 x 4 image at 4 bpp interpolates between all four in every texel.
TEST(PvrtcDecoder, AFourByFourImageBlendsAllFourBlocks)
{
    const PvrtcBlockBits red{0, 0x8000 | (31 << 10), kOpaqueBlack}, green{0, 0x8000 | (31 << 5), kOpaqueBlack};
    const PvrtcBlockBits blue{0, 0x8000 | 30, kOpaqueBlack}, black{0, kOpaqueBlack, kOpaqueBlack};
    const DecodedPixels pixels = DecodePvrtc(false, 4, 4, PvrtcGrid(red, green, blue, black));
    const struct
    {
        int x, y;
        Rgba expected;
    } cases[] = {
        {2, 2, {255, 0, 0, 255}},    {0, 0, {63, 63, 63, 255}},  {0, 2, {127, 127, 0, 255}},
        {2, 0, {127, 0, 127, 255}},  {3, 3, {143, 47, 47, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(pixels, 4, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(PvrtcDecoder, FourBitModulationWeightsPunchThroughAndTranslucentColours)
{
    // Row 0 of the block holds the values 0, 1, 2, 3.
    const uint32_t modulation = 0b11100100;
    const PvrtcBlockBits standard{modulation, kOpaqueBlack, kOpaqueWhite};
    DecodedPixels pixels = DecodePvrtc(false, 4, 4, PvrtcGrid(standard, standard, standard, standard));
    const Rgba standardRow[4] = {{0, 0, 0, 255}, {95, 95, 95, 255}, {159, 159, 159, 255}, {255, 255, 255, 255}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(pixels, 4, x, 0), standardRow[x]) << x;

    const PvrtcBlockBits punchThrough{modulation, kOpaqueBlack | 1, kOpaqueWhite};
    pixels = DecodePvrtc(false, 4, 4, PvrtcGrid(punchThrough, punchThrough, punchThrough, punchThrough));
    const Rgba punchRow[4] = {{0, 0, 0, 255}, {127, 127, 127, 255}, {127, 127, 127, 0}, {255, 255, 255, 255}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(pixels, 4, x, 0), punchRow[x]) << x;

    // Translucent: A = 0x345C (alpha 6, red 4, green 5, 3-bit blue 6), B = 0x7FFF (alpha 14, all 15).
    const PvrtcBlockBits translucent{modulation, 0x345C, 0x7FFF};
    pixels = DecodePvrtc(false, 4, 4, PvrtcGrid(translucent, translucent, translucent, translucent));
    EXPECT_EQ(PixelAt(pixels, 4, 0, 0), (Rgba{66, 82, 222, 102}));
    EXPECT_EQ(PixelAt(pixels, 4, 3, 0), (Rgba{255, 255, 255, 238}));
}

// 2 bpp blocks are 8 x 4; a 16 x 8 image has the 2 x 2 grid. In mode 1 the texel (1, 2) is not
// stored: its up and down neighbours (slots 4 and 12) hold 3 (weight 8), its left and right ones 0.
TEST(PvrtcDecoder, TwoBitModesAndTheirInterpolationOfUnstoredTexels)
{
    const uint32_t stored = (0b11u << 24) | (0b11u << 8) | 0b10u;  // slots 12, 4 and 0 (bit 1 = 1)
    const struct
    {
        uint32_t flags;
        Rgba expected;
        const char* mode;
    } cases[] = {
        {1u | (1u << 20), {255, 255, 255, 255}, "vertical only"},
        {1u, {0, 0, 0, 255}, "horizontal only"},
        {0u, {127, 127, 127, 255}, "four neighbours"},
    };
    for (const auto& c : cases)
    {
        const PvrtcBlockBits block{stored | c.flags, kOpaqueBlack | 1, kOpaqueWhite};
        const DecodedPixels pixels = DecodePvrtc(true, 16, 8, PvrtcGrid(block, block, block, block));
        EXPECT_EQ(PixelAt(pixels, 16, 1, 2), c.expected) << c.mode;
        EXPECT_EQ(PixelAt(pixels, 16, 0, 0), (Rgba{255, 255, 255, 255})) << c.mode;  // stored slot 0 = 3
    }
    // Mode 0: one bit per texel, row-major.
    const PvrtcBlockBits oneBit{0b01, kOpaqueBlack, kOpaqueWhite};
    const DecodedPixels pixels = DecodePvrtc(true, 16, 8, PvrtcGrid(oneBit, oneBit, oneBit, oneBit));
    EXPECT_EQ(PixelAt(pixels, 16, 0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 16, 1, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 16, 8, 4), (Rgba{255, 255, 255, 255}));
}

// Mesa has no PVRTC: the upload decodes it in software, warns, and draws our pixels.
TEST(PvrtcDecoder, MesaDrawsAnEightByEightTextureThroughTheSoftwarePath)
{
    const std::vector<uint8_t> data = RandomBytes(size_t(ComputeImageByteSize(8, 8, kTexFormatPVRTC_RGBA4)), 4);
    std::vector<std::string> printed;
    const DecodedPixels drawn = UploadAndDraw(kTexFormatPVRTC_RGBA4, data, 8, 8, false, &printed);
    if (drawn.empty())
        GTEST_SKIP() << "no OpenGL ES context";
    ASSERT_FALSE(GetDeviceCapabilities().textureFormatSupported[kTexFormatPVRTC_RGBA4]);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed[0], "WARNING: PVRTC texture format is not supported, decompressing texture\n");
    EXPECT_EQ(drawn, DecodePvrtc(false, 8, 8, data));
}
