#include <gtest/gtest.h>

#include "DecoderTestSupport.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/EtcBlockDecoder.h"

namespace
{
// Differential-mode colour words whose sums select each mode: the red sum overflows (T), else the
// green sum (H), else the blue sum (planar); random bits elsewhere.
enum class EtcMode
{
    Individual,
    Differential,
    T,
    H,
    Planar,
};

uint64_t SetBits(uint64_t word, int low, int count, uint64_t value)
{
    const uint64_t mask = ((uint64_t(1) << count) - 1) << low;
    return (word & ~mask) | ((value << low) & mask);
}

uint64_t EtcColorWord(EtcMode mode, std::mt19937_64& random)
{
    uint64_t word = random();
    if (mode == EtcMode::Individual)
        return SetBits(word, 33, 1, 0);
    word = SetBits(word, 33, 1, 1);
    // Base 16 with delta 0 never overflows; base 31 with delta +1..+3 always does.
    const auto noOverflow = [&](uint64_t w, int low) { return SetBits(SetBits(w, low + 3, 5, 16), low, 3, random() % 4); };
    const auto overflow = [&](uint64_t w, int low) { return SetBits(SetBits(w, low + 3, 5, 31), low, 3, 1 + random() % 3); };
    switch (mode)
    {
    case EtcMode::Differential: return noOverflow(noOverflow(noOverflow(word, 56), 48), 40);
    case EtcMode::T: return overflow(word, 56);
    case EtcMode::H: return overflow(noOverflow(word, 56), 48);
    default: return overflow(noOverflow(noOverflow(word, 56), 48), 40);
    }
}

// 8 x 8 blocks (32 x 32 texels): the first rows cycle through the crafted modes, the rest are random.
std::vector<uint8_t> EtcTestImage(TextureFormat format, uint32_t seed)
{
    std::mt19937_64 random(seed);
    const bool rgba8 = format == kTexFormatETC2_RGBA8;
    const size_t blockBytes = rgba8 ? 16 : 8;
    std::vector<uint8_t> data(64 * blockBytes);
    const EtcMode modes[] = {EtcMode::Individual, EtcMode::Differential, EtcMode::T, EtcMode::H, EtcMode::Planar};
    for (size_t block = 0; block < 64; ++block)
    {
        uint8_t* out = data.data() + block * blockBytes;
        uint64_t color = block < 40 ? EtcColorWord(modes[block % 5], random) : random();
        // Punch-through: the first 20 blocks are not opaque, so every mode meets the transparent index.
        if (format == kTexFormatETC2_RGBA1 && block < 20)
            color = SetBits(color, 33, 1, 0);
        // ETC1 has no T, H or planar mode.
        if (format == kTexFormatETC_RGB4)
            color = EtcColorWord(block % 2 ? EtcMode::Individual : EtcMode::Differential, random);
        if (rgba8)
        {
            uint64_t alpha = random();
            if (block % 7 == 0)
                alpha = SetBits(alpha, 52, 4, 0);  // multiplier 0: the base alpha everywhere
            StoreBigEndian64(alpha, out);
            out += 8;
        }
        StoreBigEndian64(color, out);
    }
    return data;
}

DecodedPixels DecodeOurs(TextureFormat format, const std::vector<uint8_t>& data, int width, int height)
{
    DecodedPixels pixels(size_t(width) * size_t(height) * 4, 0xAB);
    EXPECT_TRUE(DecompressNativeTextureFormat(format, width, height, data.data(), width, height, pixels.data()));
    return pixels;
}
} // namespace

// Mesa decodes the blocks itself (they are core in OpenGL ES 3); ours must give the same bytes
// for every mode, including T, H, planar and punch-through transparency.
class EtcAgainstMesa : public testing::TestWithParam<TextureFormat>
{
};

TEST_P(EtcAgainstMesa, EveryModeDecodesAsTheDriverDoes)
{
    const TextureFormat format = GetParam();
    if (!MesaSupports(format))
        GTEST_SKIP() << "Mesa does not sample format " << format;
    const std::vector<uint8_t> data = EtcTestImage(format, 11 + uint32_t(format));
    const DecodedPixels native = UploadAndDraw(format, data, 32, 32, false);
    ASSERT_EQ(native.size(), size_t(32 * 32 * 4));
    EXPECT_EQ(DecodeOurs(format, data, 32, 32), native);
}

TEST_P(EtcAgainstMesa, TheUploadDecodesInSoftwareWhenTheDeviceLacksTheFormat)
{
    const TextureFormat format = GetParam();
    if (!MesaSupports(format))
        GTEST_SKIP() << "Mesa does not sample format " << format;
    const std::vector<uint8_t> data = EtcTestImage(format, 5);
    std::vector<std::string> printed;
    const DecodedPixels decoded = UploadAndDraw(format, data, 32, 32, true, &printed);
    EXPECT_EQ(decoded, UploadAndDraw(format, data, 32, 32, false));
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed[0].find(format == kTexFormatETC_RGB4 ? "WARNING: ETC texture format" : "WARNING: ETC2 texture format"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, EtcAgainstMesa,
                         testing::Values(kTexFormatETC_RGB4, kTexFormatETC2_RGB, kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8));

TEST(EtcBlockDecoder, ASixBySixImageWritesOnlyTheInsideOfItsEdgeBlocks)
{
    const std::vector<uint8_t> blocks = EtcTestImage(kTexFormatETC2_RGB, 3);  // 2 x 2 blocks are read
    std::vector<uint8_t> pixels(6 * 6 * 4 + 16, 0xAB);
    DecodeETC2RGBImage(pixels.data(), blocks.data(), 32, 6, 6, 6, 6);
    // The same blocks as part of an 8 x 8 image: the 6 x 6 corner must agree.
    std::vector<uint8_t> wide(8 * 8 * 4);
    DecodeETC2RGBImage(wide.data(), blocks.data(), 32, 8, 8, 8, 8);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(PixelAt(pixels, 6, x, y), PixelAt(wide, 8, x, y)) << x << "," << y;
    EXPECT_TRUE(std::all_of(pixels.end() - 16, pixels.end(), [](uint8_t byte) { return byte == 0xAB; }));
}

TEST(EtcBlockDecoder, CraftedBlocksOfTheEdgeCases)
{
    // Red 31 + delta 3 overflows: T mode, whose first paint colour is base 1 = R1a:R1b, G1, B1 x 17.
    uint64_t t = SetBits(SetBits(0, 59, 5, 31), 56, 3, 3) | (uint64_t(1) << 33);
    t = SetBits(SetBits(t, 52, 4, 0x2), 48, 4, 0x5);
    uint8_t block[16];
    StoreBigEndian64(t, block);
    DecodedPixels pixels(16 * 4);
    DecodeETC2RGBImage(pixels.data(), block, 8, 4, 4, 4, 4);
    EXPECT_EQ(PixelAt(pixels, 4, 0, 0), (Rgba{0xFF, 0x22, 0x55, 255}));  // R1 = 0b11:0b11, index 0 everywhere

    // A non-opaque punch-through block whose every index is 2 (msb 1, lsb 0): transparent black.
    const uint64_t clear = SetBits(SetBits(0, 59, 5, 16), 16, 16, 0xFFFF);
    StoreBigEndian64(clear, block);
    DecodeETC2PunchthroughImage(pixels.data(), block, 8, 4, 4, 4, 4);
    for (int texel = 0; texel < 16; ++texel)
        EXPECT_EQ(PixelAt(pixels, 4, texel % 4, texel / 4), (Rgba{0, 0, 0, 0}));

    // Alpha base 0x7C with multiplier 0: every texel keeps the base whatever its index.
    StoreBigEndian64(SetBits(0x00FFFFFFFFFFFFull, 56, 8, 0x7C) & ~(uint64_t(0xF) << 52), block);
    StoreBigEndian64(0, block + 8);
    DecodeETC2RGBA8Image(pixels.data(), block, 16, 4, 4, 4, 4);
    for (int texel = 0; texel < 16; ++texel)
        EXPECT_EQ(PixelAt(pixels, 4, texel % 4, texel / 4)[3], 0x7C);
}

TEST(EtcBlockDecoder, BlocksPastTheSourceSizeDecodeAsZeroBlocks)
{
    const std::vector<uint8_t> blocks = EtcTestImage(kTexFormatETC2_RGB, 9);
    DecodedPixels cut(8 * 8 * 4), zeroed(8 * 8 * 4);
    // Only the first block row is there: the second decodes as if its blocks were zero bytes.
    DecodeETC2RGBImage(cut.data(), blocks.data(), 16, 8, 8, 8, 8);
    std::vector<uint8_t> padded(blocks.begin(), blocks.begin() + 16);
    padded.resize(32, 0);
    DecodeETC2RGBImage(zeroed.data(), padded.data(), 32, 8, 8, 8, 8);
    EXPECT_EQ(cut, zeroed);
}
