/*
 * Checks the engine's ASTC decoder against the astcenc command-line tool, byte for byte. A
 * generated image goes through a PNG file to the tool, which compresses it and decodes the result
 * again; the tests feed the compressed blocks to DecompressNativeTextureFormat and compare with
 * the tool's pixels. The files pass through a TemporaryFolder made by the test, which has to
 * outlive the two tool runs. Without the tool on the path the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <png.h>

#include "DecoderTestSupport.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Image/ImageBuffer.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
bool AstcencPresent()
{
    // The shell's own lookup exits with 0 when the command exists; its output is discarded to keep
    // the test log quiet.
    return std::system("command -v astcenc >/dev/null 2>&1") == 0;
}

// An RGBA image with smooth ramps, hard edges and varying alpha: many block modes get used.
void WriteSourcePng(const std::string& path, int width, int height)
{
    // At 37 x 29 red climbs from 0 to 248 and alpha falls from 255 to 9, so neither ramp spans its
    // whole range. Green switches between 200 and a slow ramp in cells of 5 x 3 pixels, which do
    // not line up with the block grids.
    ImageBuffer image(width, height, kTexFormatRGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = image.View().Row(y) + x * 4;
            const bool edge = (x / 5 + y / 3) % 2 == 0;
            pixel[0] = uint8_t(x * 255 / width);
            pixel[1] = uint8_t(edge ? 200 : y * 7);
            pixel[2] = uint8_t((x * y) & 0xFF);
            pixel[3] = uint8_t(255 - y * 255 / height);
        }
    dynamic_array<uint8_t> png(kMemTempAlloc);
    // A failed assertion leaves this helper alone; the caller carries on and fails later, on the
    // missing file.
    ASSERT_TRUE(EncodeImageToPNG(image, png));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    // A file that can't be opened gives an empty vector.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The RGBA pixels of a PNG, top row first, through libpng's simplified reader.
DecodedPixels ReadPngPixels(const std::string& path, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE depends on it, and so
    // does the conversion done by the finishing call. A row stride of 0 means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    DecodedPixels pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

struct AstcRoundTrip
{
    std::vector<uint8_t> blocks;  // without the file header
    DecodedPixels reference;      // astcenc's own decoding
    // Taken from the decoded PNG; both stay 0 when it can't be read, which the size assertion then
    // catches.
    int width = 0;
    int height = 0;
};

// Compresses a generated image with the tool at a block size and has the tool decode it again.
AstcRoundTrip CompressWithAstcenc(const TemporaryFolder& folder, int block, int width, int height)
{
    const std::string source = folder.Path() + "/source.png", compressed = folder.Path() + "/image.astc",
                      decoded = folder.Path() + "/decoded.png";
    WriteSourcePng(source, width, height);
    const std::string size = std::to_string(block) + "x" + std::to_string(block);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(std::system(("astcenc -cl " + source + " " + compressed + " " + size + " -fast -silent").c_str()), 0);
    EXPECT_EQ(std::system(("astcenc -dl " + compressed + " " + decoded + " -silent").c_str()), 0);
    AstcRoundTrip trip;
    const std::vector<uint8_t> file = ReadFileBytes(compressed);
    // An .astc file starts with a 16-byte header that the engine's decoder does not take.
    if (file.size() > 16)
        trip.blocks.assign(file.begin() + 16, file.end());
    trip.reference = ReadPngPixels(decoded, trip.width, trip.height);
    return trip;
}

TextureFormat AstcFormat(int block, bool alpha)
{
    // Relies on the formats being numbered consecutively by block size: 10 gives slot 4, the 10x10
    // format. Sizes not listed fall through to slot 5.
    const int slot = block == 4 ? 0 : block == 5 ? 1 : block == 6 ? 2 : block == 8 ? 3 : block == 10 ? 4 : 5;
    return (alpha ? kTexFormatASTC_RGBA_4x4 : kTexFormatASTC_RGB_4x4) + slot;
}
} // namespace

class AstcAgainstAstcenc : public testing::TestWithParam<std::tuple<int, int, int>>
{
};

// Odd sizes make the right and bottom blocks hang over the image; ours clip them as the tool does.
TEST_P(AstcAgainstAstcenc, DecodesAsTheToolDoes)
{
    if (!AstcencPresent())
        GTEST_SKIP() << "astcenc is not installed";
    const auto [block, width, height] = GetParam();
    TemporaryFolder folder;
    const AstcRoundTrip trip = CompressWithAstcenc(folder, block, width, height);
    ASSERT_EQ(trip.width, width);
    // For example, 37 x 29 in 4 x 4 blocks rounds up to 10 x 8 blocks of 16 bytes, 1280 in all.
    ASSERT_EQ(trip.blocks.size(), size_t(ComputeImageByteSize(width, height, AstcFormat(block, true))));
    // Both format families must give the same pixels from the same blocks: the RGB one keeps the
    // alpha stored in them instead of forcing 255.
    for (bool alpha : {true, false})
    {
        DecodedPixels ours(size_t(width) * size_t(height) * 4);
        ASSERT_TRUE(DecompressNativeTextureFormat(AstcFormat(block, alpha), width, height, trip.blocks.data(), width,
                                                  height, ours.data()));
        EXPECT_EQ(ours, trip.reference) << block << "x" << block << (alpha ? " RGBA" : " RGB");
    }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, AstcAgainstAstcenc,
                         testing::Values(std::make_tuple(4, 37, 29), std::make_tuple(6, 37, 29),
                                         std::make_tuple(10, 16, 16), std::make_tuple(12, 37, 29)));

TEST(AstcDecoder, FewerDestinationRowsAndAWiderRowLengthAreHonoured)
{
    if (!AstcencPresent())
        GTEST_SKIP() << "astcenc is not installed";
    TemporaryFolder folder;
    // Two by two blocks; five rows stop halfway down the first block row.
    const AstcRoundTrip trip = CompressWithAstcenc(folder, 10, 16, 16);
    // Rows 20 pixels apart, only 5 of them: the rest of the buffer keeps its bytes.
    DecodedPixels pixels(20 * 16 * 4, 0xAB);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatASTC_RGBA_10x10, 16, 16, trip.blocks.data(), 20, 5, pixels.data()));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool written = y < 5 && x < 16;
            const Rgba untouched{0xAB, 0xAB, 0xAB, 0xAB};
            EXPECT_EQ(PixelAt(pixels, 20, x, y), written ? PixelAt(trip.reference, 16, x, y) : untouched) << x << "," << y;
        }
}
