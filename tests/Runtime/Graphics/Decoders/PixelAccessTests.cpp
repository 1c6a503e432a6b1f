/*
 * Exercises reading and writing of texels on the CPU, from one pixel up to rectangles and whole
 * images. The single-pixel tests pin down byte order, rounding and clamping for a format; the
 * rectangle tests check argument validation, a write and read round trip, and reads from
 * compressed images against a full decode. The last tests cover the copy of compressed blocks into
 * a larger image, edge extension and normal map unpacking. Rejected calls are recognised by their
 * console message, gathered by LoggedText.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "DecoderTestSupport.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/ImageUtilities.h"
#include "Runtime/Image/PixelColor.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// Runs the action while a capture is alive and joins what it printed without separators. Results
// other than the text leave through the variables the action captures by reference.
std::string LoggedText(const std::function<void()>& action)
{
    ConsoleCapture console;
    action();
    std::string joined;
    for (const std::string& text : console.Texts())
        joined += text;
    return joined;
}

// Copies instead of casting the pointer, so alignment doesn't matter. The value is in the
// machine's byte order: 0x21, 0xF3 reads as 0xF321 on a little-endian one.
uint16_t Load16(const uint8_t* bytes)
{
    uint16_t value;
    std::memcpy(&value, bytes, 2);
    return value;
}

bool SameColor(const ColorRGBA32& a, const Rgba& b)
{
    return a.r == b[0] && a.g == b[1] && a.b == b[2] && a.a == b[3];
}
} // namespace

TEST(PixelColor, ReadingOnePixelPerFormat)
{
    // Four-bit channels widen by a factor of 17, so 3 becomes 0x33. Channels a format lacks read
    // as 255, which makes Alpha8 white and RHalf's green, blue and alpha full. The half 0x3800 is
    // 0.5, and 127.5 rounds up to 128.
    const struct
    {
        TextureFormat format;
        std::vector<uint8_t> bytes;
        Rgba expected;
    } cases[] = {
        {kTexFormatAlpha8, {0x40}, {255, 255, 255, 0x40}},
        {kTexFormatARGB4444, {0x21, 0xF3}, {0x33, 0x22, 0x11, 0xFF}},  // 0xF321: a 15, r 3, g 2, b 1
        {kTexFormatRGBA4444, {0x21, 0xF3}, {0xFF, 0x33, 0x22, 0x11}},
        {kTexFormatRGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {kTexFormatBGR24, {1, 2, 3}, {3, 2, 1, 255}},
        {kTexFormatARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {kTexFormatBGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
        {kTexFormatRGB565, {0x1F, 0xF8}, {255, 0, 255, 255}},  // 0xF81F: red and blue full
        {kTexFormatRHalf, {0x00, 0x38}, {128, 255, 255, 255}},  // 0.5
    };
    for (const auto& c : cases)
    {
        ColorRGBA32 color;
        ASSERT_TRUE(GetPixelColor32(c.bytes.data(), c.format, color)) << c.format;
        EXPECT_TRUE(SameColor(color, c.expected)) << c.format << ": " << int(color.r) << " " << int(color.g) << " "
                                                  << int(color.b) << " " << int(color.a);
    }
    // ABGR32 can be written but not read by these functions. The refused read must report it and
    // leave the colour as it was.
    ColorRGBA32 untouched(9, 9, 9, 9);
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_THAT(LoggedText([&] { EXPECT_FALSE(GetPixelColor32(pixel, kTexFormatABGR32, untouched)); }),
                testing::HasSubstr(kUnsupportedPixelReadFormatMessage));
    EXPECT_TRUE(SameColor(untouched, {9, 9, 9, 9}));
}

TEST(PixelColor, WritingOnePixelPerFormat)
{
    uint8_t pixel[16] = {};
    SetPixelColor32(pixel, ColorRGBA32(1, 2, 3, 4), kTexFormatARGB32);
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{4, 1, 2, 3}));
    SetPixelColor32(pixel, ColorRGBA32(1, 2, 3, 4), kTexFormatABGR32);
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
    // The low bits are dropped: 0xFF >> 3 is 31, 0x80 >> 2 is 32 and 0x08 >> 3 is 1. Alpha has no
    // place in this format.
    SetPixelColor32(pixel, ColorRGBA32(0xFF, 0x80, 0x08, 0x10), kTexFormatRGB565);
    EXPECT_EQ(Load16(pixel), (0x1F << 11) | (0x20 << 5) | 0x01);
    SetPixelColor(pixel, ColorRGBAf(2.0f, 0.5f, -1.0f, 1.0f), kTexFormatRGB565);  // clamped channels
    EXPECT_EQ(Load16(pixel), (31 << 11) | (32 << 5));
    // From the top nibble down: alpha 0.5 becomes 8, red 15, green 0, and blue 0.2 becomes 3.
    SetPixelColor(pixel, ColorRGBAf(1.0f, 0.0f, 0.2f, 0.5f), kTexFormatARGB4444);
    EXPECT_EQ(Load16(pixel), 0x8F03);
    // Alpha comes first in memory. The four values are exact in binary, so comparing for equality
    // is sound; the pixel takes all 16 bytes of the buffer.
    SetPixelColor(pixel, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), kTexFormatARGBFloat);
    float floats[4];
    std::memcpy(floats, pixel, 16);
    EXPECT_EQ(std::vector<float>(floats, floats + 4), (std::vector<float>{1.0f, 0.25f, 0.5f, 0.75f}));

    // The single-pixel write truncates the half; the image converter rounds it.
    SetPixelColor32(pixel, ColorRGBA32(9, 0, 0, 0), kTexFormatRHalf);
    // 9/255 is 1.12941 x 2^-5, whose mantissa is 132.5 of 1024: cut to 132 it gives 0x2884,
    // rounded to 133 it gives 0x2885.
    EXPECT_EQ(Load16(pixel), 0x2884);
    const uint8_t argb[4] = {255, 9, 0, 0};
    uint8_t half[2] = {};
    BlitImage(PixelImageView(1, 1, 2, kTexFormatRHalf, half), PixelImageView(1, 1, 4, kTexFormatARGB32, argb), kBlitCopy);
    EXPECT_EQ(Load16(half), 0x2885);

    EXPECT_THAT(LoggedText([&] { SetPixelColor32(pixel, ColorRGBA32(), kTexFormatDXT1); }),
                testing::HasSubstr(kUnsupportedPixelWriteFormatMessage));
}

TEST(PixelColor, SetImagePixelWrapsOrClamps)
{
    uint8_t pixels[4 * 2 * 4] = {};
    // Rows are 16 bytes apart, so pixel (x, y) starts at byte y * 16 + x * 4.
    const PixelImageView view(4, 2, 16, kTexFormatRGBA32, pixels);
    // The false argument selects wrapping, true selects clamping.
    SetImagePixel(view, -1, 0, false, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(pixels[3 * 4], 255);  // wrapped to column 3
    SetImagePixel(view, -1, 5, true, ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(pixels[16 + 1], 255);  // clamped to (0, 1)
}

TEST(ImagePixels, BlockArgumentsAreCheckedInOrder)
{
    // Sixteen bytes per texel leave room for the widest format, four floats.
    std::vector<uint8_t> image(8 * 8 * 16);
    std::vector<ColorRGBAf> colors(64);
    std::vector<ColorRGBA32> out(64);
    // Apart from the rectangle with x = -1 and width 10, a case breaks one rule at a time. That
    // one breaks two: -1 + 10 is past 8 and -1 is negative, and the message shows that the upper
    // bound is tested first. The array size case passes 15 for a 4 x 4 rectangle, one short of the
    // minimum. BGRA32 and ABGR32 show that being uncompressed does not make a format usable here.
    const struct
    {
        std::function<bool()> call;
        const char* message;
    } cases[] = {
        {[&] { return SetImagePixels(image.data(), 8, 8, kTexFormatDXT5, 0, 0, 4, 4, 64, colors.data()); },
         kUnsupportedPixelWriteFormatMessage},
        {[&] { return SetImagePixels(image.data(), 8, 8, kTexFormatRGBA32, 0, 0, 0, 4, 64, colors.data()); },
         "Width and height must be positive"},
        {[&] { return SetImagePixels(image.data(), 8, 8, kTexFormatRGBA32, 0, 0, 4, 4, 15, colors.data()); },
         "Array size must be at least width*height"},
        {[&] { return SetImagePixels(image.data(), 8, 8, kTexFormatRGBA32, 6, 0, 4, 4, 64, colors.data()); },
         "Texture rectangle is out of bounds"},
        {[&] { return SetImagePixels(image.data(), 8, 8, kTexFormatBGRA32, 0, 0, 4, 4, 64, colors.data()); },
         kUnsupportedPixelWriteFormatMessage},
        {[&] { return GetImagePixels32(image.data(), 8, 8, kTexFormatRGBA32, 0, 0, 4, -1, out.data()); },
         "Width and height must be positive"},
        {[&] { return GetImagePixels32(image.data(), 8, 8, kTexFormatRGBA32, -1, 0, 10, 4, out.data()); },
         "Texture rectangle is out of bounds (-1 + 10 > 8)"},
        {[&] { return GetImagePixels32(image.data(), 8, 8, kTexFormatRGBA32, 2, -3, 2, 2, out.data()); },
         "Texture rectangle is out of bounds (-3 < 0)"},
        {[&] { return GetImagePixels32(image.data(), 8, 8, kTexFormatPVRTC_RGBA4, 0, 0, 4, 4, out.data()); },
         kUnsupportedPixelReadFormatMessage},
        {[&] { return GetImagePixels32(image.data(), 8, 8, kTexFormatABGR32, 0, 0, 4, 4, out.data()); },
         kUnsupportedPixelReadFormatMessage},
    };
    for (const auto& c : cases)
    {
        // Starts as true, so the false checked below has to come from the call.
        bool result = true;
        const std::string logged = LoggedText([&] { result = c.call(); });
        EXPECT_FALSE(result) << c.message;
        EXPECT_THAT(logged, testing::HasSubstr(c.message));
    }
}

TEST(ImagePixels, RectanglesRoundTripThroughTheWriteAndReadFormats)
{
    // Steps of one fifth are exactly 51 of 255, so the expected bytes follow without rounding
    // doubts. Alpha stays 1 because RGB24 can't store it and reads back 255.
    std::vector<ColorRGBAf> colors;
    for (int i = 0; i < 6; ++i)
        colors.push_back(ColorRGBAf(i / 5.0f, 1.0f - i / 5.0f, 0.2f, 1.0f));
    for (TextureFormat format : {kTexFormatRGB24, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatRGBAFloat})
    {
        std::vector<uint8_t> image(size_t(ComputeImageByteSize(5, 4, format)));
        // Columns 1 to 3 of rows 2 and 3, so the rectangle touches the last row. The count of 6 is
        // the smallest allowed for 3 x 2.
        ASSERT_TRUE(SetImagePixels(image.data(), 5, 4, format, 1, 2, 3, 2, 6, colors.data())) << format;
        std::vector<ColorRGBA32> read(6);
        ASSERT_TRUE(GetImagePixels32(image.data(), 5, 4, format, 1, 2, 3, 2, read.data())) << format;
        for (size_t i = 0; i < 6; ++i)
            EXPECT_TRUE(SameColor(read[i], {uint8_t(i * 51), uint8_t(255 - i * 51), 51, 255})) << format << " " << i;
    }
}

// Rectangles at odd offsets of ETC and ASTC images read the same texels as a whole-image decode.
TEST(ImagePixels, CompressedRectanglesAtOddOffsetsMatchTheWholeImage)
{
    // The ETC2_RGBA8 and both ASTC images have a width that is not a multiple of the block width,
    // so partly used blocks take part as well.
    const struct
    {
        TextureFormat format;
        int width, height;
    } cases[] = {
        {kTexFormatETC2_RGB, 16, 12}, {kTexFormatETC2_RGBA8, 14, 8}, {kTexFormatASTC_RGBA_6x6, 26, 20},
        {kTexFormatASTC_RGB_5x5, 23, 17},
    };
    for (const auto& c : cases)
    {
        // Random blocks with the void-extent and reserved bits of ASTC are fine: the codec
        // decodes every pattern (errors become its error colour).
        const std::vector<uint8_t> data = RandomBytes(size_t(ComputeImageByteSize(c.width, c.height, c.format)), 8);
        DecodedPixels whole(size_t(c.width) * size_t(c.height) * 4);
        ASSERT_TRUE(DecompressNativeTextureFormat(c.format, c.width, c.height, data.data(), c.width, c.height, whole.data()));
        // Column 3 lies inside a block for all these block widths; row 5 does for heights 4 and 6
        // and is a block boundary for 5. The rectangle ends two columns and one row short of the
        // image, so a 14 x 8 image is read at 9 x 2.
        const int x = 3, y = 5, width = c.width - 5, height = c.height - 6;
        std::vector<ColorRGBA32> cut(size_t(width) * size_t(height));
        ASSERT_TRUE(GetImagePixels32(data.data(), c.width, c.height, c.format, x, y, width, height, cut.data()));
        // Fatal checks stop at the first wrong texel instead of reporting every one.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                ASSERT_TRUE(SameColor(cut[size_t(row) * width + column], PixelAt(whole, c.width, x + column, y + row)))
                    << c.format << " at " << x + column << "," << y + row;
    }
}

TEST(ImageUtilities, CopyCompressedImageIntoLargerClearsTheMargin)
{
    // DXT1 8 x 4 (two blocks) into 12 x 8 (three blocks by two).
    const std::vector<uint8_t> source = RandomBytes(16, 1);
    // Six DXT1 blocks of 8 bytes, filled with a marker to reveal what the copy leaves alone.
    std::vector<uint8_t> destination(48, 0xAB);
    CopyCompressedImageIntoLarger(kTexFormatDXT1, source.data(), 8, 4, destination.data(), 12, 8, true);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + 16), source);
    // The third block of the first row and the whole second block row, 8 + 24 bytes, must be zero.
    EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 16, destination.end()), std::vector<uint8_t>(32, 0));
    // ASTC 10 x 10: an 11 x 11 image is 2 x 2 blocks of 16 bytes; without clearMargin the rest stays.
    const std::vector<uint8_t> astc = RandomBytes(64, 2);
    // Three by three blocks, hence 48 bytes per block row against 32 in the source.
    std::vector<uint8_t> larger(9 * 16, 0xAB);
    CopyCompressedImageIntoLarger(kTexFormatASTC_RGB_10x10, astc.data(), 11, 11, larger.data(), 30, 30, false);
    EXPECT_EQ(std::vector<uint8_t>(larger.begin(), larger.begin() + 32), std::vector<uint8_t>(astc.begin(), astc.begin() + 32));
    // The second source row has to start at the destination's own row pitch, byte 48, not directly
    // after the first row.
    EXPECT_EQ(std::vector<uint8_t>(larger.begin() + 48, larger.begin() + 80),
              std::vector<uint8_t>(astc.begin() + 32, astc.end()));
    // The first byte of the third block, which belongs to the margin.
    EXPECT_EQ(larger[32], 0xAB);
}

TEST(ImageUtilities, ExtendImageEdgesAndUnpackNormalMap)
{
    // A 2 x 2 content in a 4 x 3 Alpha8 image.
    std::vector<uint8_t> pixels = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
    // The last content column is repeated to the right and the last content row downwards, so the
    // bottom right corner takes the content's corner value, 4.
    ExtendImageEdges(PixelImageView(4, 3, 4, kTexFormatAlpha8, pixels.data()), 2, 2);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4}));

    // x = 255 (1.0) and y = 128 (about 0): z about 0; x = y = 128: z = 255.
    std::vector<uint8_t> normals = {0, 128, 9, 255, 0, 128, 9, 128};
    // On input x sits in alpha and y in green; afterwards x is in red, y stays in green and blue
    // receives the computed z.
    UnpackNormalMapXY(PixelImageView(2, 1, 8, kTexFormatRGBA32, normals.data()));
    EXPECT_EQ(normals[0], 255);
    EXPECT_EQ(normals[1], 128);
    // Were z packed into 0 to 255 the way x and y are, a z of 0 would be stored as about 128; the
    // bound rules that out.
    EXPECT_LE(normals[2], 20);
    EXPECT_EQ(normals[3], 255);
    EXPECT_EQ(normals[4], 128);
    // The product is about 254.996, so truncation gives 254 where rounding would give 255.
    EXPECT_EQ(normals[6], 254);  // trunc(sqrt(1 - 2 x (1/255)^2) x 255)
}
