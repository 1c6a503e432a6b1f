/*
 * Checks conversion, scaling, clipping, clearing and flipping of pixels against exact bytes worked
 * out for very small images. A test fills an image, hands a view of it to the image functions,
 * which write straight into the memory behind the destination view, and then compares that memory.
 * Conversion tests bring results to ARGB32 first where one common form makes them easier to read.
 * Multi-byte pixels are set and read in the machine's own byte order, and the expected values are
 * those of a little-endian machine. Refused operations are checked twice, by the captured console
 * text and by a prefilled destination that has to stay as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Utilities/HalfPrecision.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/HighQualityResize.h"
#include "Runtime/Image/ImageBuffer.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// Pixels of one format in a byte vector, viewed as a tightly packed image.
struct TestImage
{
    TextureFormat format;
    int width, height;
    // Rows follow one another without padding, so tests can compare the whole vector and find a
    // pixel from width and pixel size alone.
    std::vector<uint8_t> bytes;

    // The fill value goes into each byte, not each pixel: a fill of 0x55 makes an RGBA32 pixel
    // 0x55555555. The size is widened to size_t before the multiplication by the height.
    TestImage(TextureFormat inFormat, int inWidth, int inHeight, uint8_t fill = 0)
        : format(inFormat), width(inWidth), height(inHeight), bytes(size_t(ComputeRowBytes(inWidth, inFormat)) * inHeight, fill)
    {
    }
    // The view borrows the vector's memory, so the image must outlive it and bytes must not be
    // reallocated while it is in use.
    PixelImageView View() { return PixelImageView(width, height, ComputeRowBytes(width, format), format, bytes.data()); }
    template<class T>
    T At(int x, int y = 0) const
    {
        // Copied with memcpy because a pixel in a byte vector need not be aligned for T. T may be
        // narrower than the pixel: on RGHalf, uint16_t reads the first channel and uint32_t reads
        // both.
        T value;
        std::memcpy(&value, bytes.data() + (size_t(y) * width + x) * GetBytesPerPixel(format), sizeof(T));
        return value;
    }
    template<class T>
    void Set(int x, int y, T value)
    {
        // sizeof(T) bytes are written whatever the format, so a T wider than the pixel would run
        // into the next one.
        std::memcpy(bytes.data() + (size_t(y) * width + x) * GetBytesPerPixel(format), &value, sizeof(T));
    }
};

std::vector<uint8_t> ArgbBytes(TestImage& image)
{
    // Equal sizes let the copy mode convert the whole image. The result holds four bytes a pixel
    // in the order alpha, red, green, blue.
    TestImage argb(kTexFormatARGB32, image.width, image.height);
    BlitImage(argb.View(), image.View(), kBlitCopy);
    return argb.bytes;
}

// Used as source and as destination, so ten formats give a hundred pairs, including each format
// with itself.
constexpr TextureFormat kIntegerFormats[] = {kTexFormatAlpha8, kTexFormatRGB565,   kTexFormatRGB24,  kTexFormatARGB4444, kTexFormatARGB32,
                                             kTexFormatBGR24,  kTexFormatABGR32,   kTexFormatRGBA4444, kTexFormatBGRA32, kTexFormatRGBA32};
}

TEST(PixelConversion, IntegerChannelsWidenByReplicationAndNarrowByTopBits)
{
    TestImage rgb565(kTexFormatRGB565, 1, 1);
    // Only the five red bits are set. Repeating them fills eight bits, so 31 becomes 255 and not
    // 248, and the alpha that RGB565 lacks reads as 255.
    rgb565.Set<uint16_t>(0, 0, 0xF800);
    EXPECT_EQ(ArgbBytes(rgb565), (std::vector<uint8_t>{255, 255, 0, 0}));

    TestImage argb4444(kTexFormatARGB4444, 1, 1);
    // From the top nibble down this is alpha 8, red 15, green 0 and blue 0; 8 widens to 0x88.
    argb4444.Set<uint16_t>(0, 0, 0x8F00);
    EXPECT_EQ(ArgbBytes(argb4444), (std::vector<uint8_t>{0x88, 0xFF, 0, 0}));

    // Colour missing from Alpha8 reads as 0, unlike a missing alpha, which reads as 255.
    TestImage alpha(kTexFormatAlpha8, 1, 1, 0x7F);
    EXPECT_EQ(ArgbBytes(alpha), (std::vector<uint8_t>{0x7F, 0, 0, 0}));

    TestImage argb(kTexFormatARGB32, 1, 1);
    argb.bytes = {0x12, 0xFF, 0x83, 0x47};
    TestImage narrowed(kTexFormatRGB565, 1, 1);
    BlitImage(narrowed.View(), argb.View(), kBlitCopy);
    // Low bits are dropped without rounding: 0xFF gives 31, 0x83 gives 32 and 0x47 gives 8,
    // together 0xFC08. The source's alpha 0x12 has no place here and is lost.
    EXPECT_EQ(narrowed.At<uint16_t>(0), uint16_t((0xFF >> 3) << 11 | (0x83 >> 2) << 5 | (0x47 >> 3)));
    TestImage toAlpha(kTexFormatAlpha8, 1, 1);
    BlitImage(toAlpha.View(), argb.View(), kBlitCopy);
    EXPECT_EQ(toAlpha.bytes[0], 0x12);
    TestImage rgba(kTexFormatRGBA32, 1, 1);
    BlitImage(rgba.View(), argb.View(), kBlitCopy);
    EXPECT_EQ(rgba.bytes, (std::vector<uint8_t>{0xFF, 0x83, 0x47, 0x12}));
}

// ARGB32 keeps eight bits of each channel, so passing through it loses nothing these formats can
// hold. A direct conversion for some pair must therefore agree with the two-step one in every
// byte.
TEST(PixelConversion, EveryIntegerPairEqualsTheRouteThroughARGB32)
{
    // Bytes chosen so that every channel width sees distinct top and low bits.
    const uint8_t kFixtureBytes[] = {0x00, 0xFF, 0x80, 0x7F, 0x13, 0xEC, 0x5A, 0xA5, 0x39, 0xC6, 0x01, 0xFE};
    for (TextureFormat from : kIntegerFormats)
    {
        TestImage source(from, 3, 1);
        // The XOR changes the pattern with the position, so neighbouring pixels differ. The
        // longest source, three pixels of four bytes, uses the twelve fixture bytes exactly once.
        for (size_t i = 0; i < source.bytes.size(); ++i)
            source.bytes[i] = kFixtureBytes[i % std::size(kFixtureBytes)] ^ uint8_t(i * 37);
        TestImage throughArgb(kTexFormatARGB32, 3, 1);
        BlitImage(throughArgb.View(), source.View(), kBlitCopy);
        for (TextureFormat to : kIntegerFormats)
        {
            TestImage direct(to, 3, 1), composed(to, 3, 1);
            BlitImage(direct.View(), source.View(), kBlitCopy);
            BlitImage(composed.View(), throughArgb.View(), kBlitCopy);
            EXPECT_EQ(direct.bytes, composed.bytes) << from << " -> " << to;
        }
    }
}

TEST(PixelConversion, FloatAndHalfFormats)
{
    TestImage red(kTexFormatRFloat, 1, 1);
    red.Set<float>(0, 0, 0.5f);
    // 0.5 * 255 = 127.5 rounds up to 128. Green, blue and alpha are absent from RFloat and read as
    // 1, hence 255, where Alpha8 gives 0 for its missing colour.
    EXPECT_EQ(ArgbBytes(red), (std::vector<uint8_t>{255, 128, 255, 255}));

    TestImage argb(kTexFormatARGB32, 1, 1);
    argb.bytes = {10, 255, 0, 77};
    TestImage rgHalf(kTexFormatRGHalf, 1, 1);
    BlitImage(rgHalf.View(), argb.View(), kBlitCopy);
    // Red 255 becomes 1.0, which is 0x3C00 as a half. The upper sixteen bits of the pixel are
    // green, here 0; the source's alpha 10 and blue 77 are dropped.
    EXPECT_EQ(rgHalf.At<uint16_t>(0), 0x3C00);
    EXPECT_EQ(rgHalf.At<uint32_t>(0) >> 16, 0u);

    // Between float formats channels go by name; what the source lacks is 1.
    TestImage rgFloat(kTexFormatRGFloat, 1, 1);
    rgFloat.Set<float>(0, 0, 0.25f);
    TestImage rgbaHalf(kTexFormatRGBAHalf, 1, 1);
    BlitImage(rgbaHalf.View(), rgFloat.View(), kBlitCopy);
    uint16_t halves[4];
    std::memcpy(halves, rgbaHalf.bytes.data(), 8);
    EXPECT_EQ(HalfPrecision::HalfToFloat(halves[0]), 0.25f);
    EXPECT_EQ(halves[2], 0x3C00);
    EXPECT_EQ(halves[3], 0x3C00);
}

TEST(BlitImage, ScalingRefusalsLogAndLeaveTheDestination)
{
    struct Case
    {
        // Two differing float or half formats are refused for the difference, even if one of them
        // is RGBAFloat. The other message covers equal formats that are not RGBA float, and a
        // float or half format paired with an integer one.
        TextureFormat from, to;
        const char* message;
    } cases[] = {
        {kTexFormatRGBAHalf, kTexFormatRGBAHalf, "only supported for RGBA float formats"},
        {kTexFormatRHalf, kTexFormatRGBAFloat, "not supported for different pixel formats"},
        {kTexFormatRGBAFloat, kTexFormatARGBFloat, "not supported for different pixel formats"},
        {kTexFormatRFloat, kTexFormatRGBA32, "only supported for RGBA float formats"},
        {kTexFormatRGBA32, kTexFormatRGHalf, "only supported for RGBA float formats"},
    };
    for (const Case& c : cases)
    {
        // The sizes have to differ, because a scaling mode between equal sizes only copies and
        // would not reach the refusal.
        TestImage source(c.from, 2, 2, 0x11), destination(c.to, 4, 4, 0xAB);
        ConsoleCapture console;
        BlitImage(destination.View(), source.View(), kBlitBilinear);
        // ElementsAre with one matcher also demands that exactly one message was logged.
        EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(c.message))) << c.from << " -> " << c.to;
        EXPECT_EQ(destination.bytes, std::vector<uint8_t>(destination.bytes.size(), 0xAB));
    }
}

TEST(BlitImage, FloatScalingBilinearlyInterpolates)
{
    TestImage source(kTexFormatRGBAFloat, 2, 1);
    const float pixels[8] = {0, 0, 0, 0, 1, 2, 3, 4};
    std::memcpy(source.bytes.data(), pixels, sizeof(pixels));
    TestImage destination(kTexFormatRGBAFloat, 3, 1);
    BlitImage(destination.View(), source.View(), kBlitBilinear);
    float out[12];
    std::memcpy(out, destination.bytes.data(), sizeof(out));
    // Four floats make a pixel, so out[4] is the red and out[7] the alpha of the middle pixel,
    // halfway between the ends: (0 + 1) / 2 and (0 + 4) / 2. out[11] is the last pixel's alpha,
    // which reaches the source's 4 in full.
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[7], 2.0f);
    EXPECT_FLOAT_EQ(out[11], 4.0f);

    // A float source scaled into an integer image is scaled first, then converted.
    TestImage bytes(kTexFormatRGBA32, 3, 1);
    // Byte 16 is where the second pixel starts; it becomes 1 in all four channels. The middle then
    // scales to 0.5 and converts to 128. The last pixel's full 255 shows the order: integer
    // weights stop at 255/256, which would take 255 down to 254.
    std::memcpy(source.bytes.data() + 16, std::array<float, 4>{1, 1, 1, 1}.data(), 16);
    BlitImage(bytes.View(), source.View(), kBlitBilinear);
    EXPECT_EQ(bytes.bytes[4], 128);
    EXPECT_EQ(bytes.bytes[8], 255);
}

TEST(BlitImage, CopyTouchesOnlyTheOverlap)
{
    TestImage source(kTexFormatRGBA32, 4, 4, 0x55), destination(kTexFormatRGBA32, 8, 2, 0xEE);
    // Copy mode does not scale: 4 x 4 and 8 x 2 share 4 x 2 pixels, so columns 4 to 7 keep their
    // 0xEE.
    BlitImage(destination.View(), source.View(), kBlitCopy);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(destination.At<uint32_t>(x, y), x < 4 ? 0x55555555u : 0xEEEEEEEEu) << x << "," << y;
    // Scaling modes between equal sizes copy too, and unknown modes do nothing.
    for (int mode : {kBlitPoint, kBlitBilinear})
    {
        TestImage same(kTexFormatRGBA32, 4, 4);
        BlitImage(same.View(), source.View(), mode);
        EXPECT_EQ(same.bytes, source.bytes);
    }
    TestImage untouched(kTexFormatRGBA32, 4, 4);
    // Mode 4 matches no known mode, so even an image of equal size is left at its zeros.
    BlitImage(untouched.View(), source.View(), 4);
    EXPECT_EQ(untouched.bytes, std::vector<uint8_t>(64, 0));
}

TEST(BlitImage, BilinearRowSamplingPositions)
{
    TestImage four(kTexFormatAlpha8, 4, 1);
    four.bytes = {10, 20, 100, 201};
    TestImage two(kTexFormatAlpha8, 2, 1);
    BlitImage(two.View(), four.View(), kBlitBilinear);
    // Halving the width samples midway between two pixels: (10 + 20) / 2 = 15 and (100 + 201) / 2
    // = 150.5, cut to 150.
    EXPECT_EQ(two.bytes, (std::vector<uint8_t>{15, 150}));

    TestImage pair(kTexFormatAlpha8, 2, 1);
    pair.bytes = {0, 200};
    TestImage grown(kTexFormatAlpha8, 4, 1);
    // Weights have eight bits: 200 * 85 / 256 = 66, 200 * 170 / 256 = 132 and 200 * 255 / 256 =
    // 199, each rounded down. The last pixel thus falls just short of the source's 200.
    BlitImage(grown.View(), pair.View(), kBlitBilinear);
    // Positions 0, 21845, 43690 and 65535 (1/65536 pixel); the last weight is 255/256.
    EXPECT_EQ(grown.bytes, (std::vector<uint8_t>{0, 66, 132, 199}));

    // The same through a converted working format gives the same bytes.
    TestImage grownArgb(kTexFormatARGB32, 4, 1);
    BlitImage(grownArgb.View(), pair.View(), kBlitBilinear);
    // Byte 12 is the alpha of the fourth ARGB32 pixel.
    EXPECT_EQ(grownArgb.bytes[12], 199);
}

TEST(BlitImage, PackedFormatsInterpolateWithTheirChannelPrecision)
{
    TestImage rgb565(kTexFormatRGB565, 2, 1);
    rgb565.Set<uint16_t>(0, 0, 0x0000);
    rgb565.Set<uint16_t>(1, 0, 0xFFFF);
    TestImage grown565(kTexFormatRGB565, 4, 1);
    BlitImage(grown565.View(), rgb565.View(), kBlitBilinear);
    // x = 21845: weight (x >> 11) & 31 = 10 of 32: red and blue 31*10/32 = 9, green 63*10/32 = 19.
    EXPECT_EQ(grown565.At<uint16_t>(1), uint16_t(9 << 11 | 19 << 5 | 9));
    // At x = 65535 the weight is 31 of 32: 31 * 31 / 32 = 30 and 63 * 31 / 32 = 61, so the white
    // end is not quite reached.
    EXPECT_EQ(grown565.At<uint16_t>(3), uint16_t(30 << 11 | 61 << 5 | 30));

    TestImage argb4444(kTexFormatARGB4444, 2, 1);
    argb4444.Set<uint16_t>(0, 0, 0x0000);
    argb4444.Set<uint16_t>(1, 0, 0xFFFF);
    TestImage grown4444(kTexFormatARGB4444, 4, 1);
    BlitImage(grown4444.View(), argb4444.View(), kBlitBilinear);
    // Weight (21845 >> 12) & 15 = 5 of 16: 15*5/16 = 4.
    EXPECT_EQ(grown4444.At<uint16_t>(1), 0x4444);
}

TEST(BlitImage, PointSamplingAndVerticalBilinear)
{
    // Only the first byte of a pixel is set, to ten times its index, so a result names the pixel
    // it came from: 50 is pixel 5, at (1, 1).
    TestImage source(kTexFormatRGB24, 4, 4);
    for (int i = 0; i < 16; ++i)
        source.bytes[i * 3] = uint8_t(i * 10);
    TestImage point(kTexFormatRGB24, 2, 2);
    BlitImage(point.View(), source.View(), kBlitPoint);
    // Step 2 pixels from 1: samples (1, 1), (3, 1), (1, 3), (3, 3).
    EXPECT_EQ(point.bytes[0], 50);
    EXPECT_EQ(point.bytes[3], 70);
    EXPECT_EQ(point.bytes[6], 130);
    EXPECT_EQ(point.bytes[9], 150);

    TestImage column(kTexFormatAlpha8, 1, 4);
    column.bytes = {0, 100, 200, 40};
    TestImage halved(kTexFormatAlpha8, 1, 2);
    BlitImage(halved.View(), column.View(), kBlitBilinear);
    // Rows are averaged in pairs: (0 + 100) / 2 = 50 and (200 + 40) / 2 = 120.
    EXPECT_EQ(halved.bytes, (std::vector<uint8_t>{50, 120}));
}

TEST(BlitImage, BlitAtClipsToTheDestination)
{
    TestImage destination(kTexFormatAlpha8, 4, 4);
    TestImage source(kTexFormatAlpha8, 3, 3, 9);
    // The 3 x 3 source would cover columns 2 to 4 and rows -1 to 1; columns 2 and 3 of rows 0 and
    // 1 remain.
    BlitImageAt(destination.View(), 2, -1, source.View());
    const std::vector<uint8_t> expected = {0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(destination.bytes, expected);
    // Column 4 is the first one outside, so nothing is left to write.
    BlitImageAt(destination.View(), 4, 0, source.View());
    EXPECT_EQ(destination.bytes, expected);
}

TEST(BlitImage, HighQualityWorkingFormats)
{
    struct Case
    {
        // The working formats here hold eight bits a channel, even between two packed formats:
        // RGB565 to itself works in RGB24. ARGB4444 to Alpha8 needs only Alpha8. Half and float
        // formats get kTexFormatNone.
        TextureFormat from, to, working;
    } cases[] = {
        {kTexFormatRGBA32, kTexFormatRGBA32, kTexFormatRGBA32},
        {kTexFormatRGB565, kTexFormatRGB24, kTexFormatRGB24},
        {kTexFormatRGBA32, kTexFormatRGB24, kTexFormatRGBA32},
        {kTexFormatRGBA4444, kTexFormatRGB565, kTexFormatRGBA32},
        {kTexFormatARGB4444, kTexFormatRGBA4444, kTexFormatARGB32},
        {kTexFormatRGB565, kTexFormatRGB565, kTexFormatRGB24},
        {kTexFormatRGB565, kTexFormatBGRA32, kTexFormatBGRA32},
        {kTexFormatARGB4444, kTexFormatAlpha8, kTexFormatAlpha8},
        {kTexFormatRHalf, kTexFormatRFloat, kTexFormatNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighQualityResizeFormat(c.from, c.to), c.working) << c.from << " -> " << c.to;
}

// Filter weights that did not add up to one would darken or brighten a constant image, and wrong
// handling at the borders would show there first.
TEST(BlitImage, HighQualityResizeKeepsAConstantImageConstant)
{
    for (TextureFormat format : {kTexFormatRGBA32, kTexFormatRGB565})
    {
        ImageBuffer source(7, 5, format);
        ClearImage(source, ColorRGBA32(200, 100, 48, 255), kClearImageColor | kClearImageAlpha);
        ImageBuffer reference(1, 1, format);
        // Copying into a 1 x 1 image takes the top left pixel. It serves as the expected value
        // because RGB565 cannot hold 200, 100, 48 exactly.
        BlitImage(reference, source, kBlitCopy);
        // From 7 x 5 the first size shrinks and the second grows in both directions.
        for (auto [width, height] : {std::pair{3, 2}, std::pair{16, 11}})
        {
            ImageBuffer destination(width, height, format);
            BlitImage(destination, source, kBlitHighQuality);
            const int bytes = GetBytesPerPixel(format);
            // Rows are found through GetRowBytes, not from the width as in TestImage.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(std::memcmp(destination.GetData() + y * destination.GetRowBytes() + x * bytes, reference.GetData(), bytes), 0)
                        << format << " " << width << "x" << height << " at " << x << "," << y;
        }
    }
}

TEST(ImageEdits, ClearWritesTheChosenChannels)
{
    TestImage rgb565(kTexFormatRGB565, 3, 2, 0xFF);
    // Red 31 << 11 is 0xF800 and green (128 >> 2) << 5 is 0x0400, together 0xFC00. The colour's
    // alpha 7 plays no part.
    ClearImage(rgb565.View(), ColorRGBA32(255, 128, 0, 7), kClearImageColor);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rgb565.At<uint16_t>(i), 0xFC00);

    TestImage argb4444(kTexFormatARGB4444, 1, 1);
    argb4444.Set<uint16_t>(0, 0, 0x0123);
    // Only the top nibble changes, to 0xA0 >> 4 = 0xA. The colour's zeros must not reach the
    // nibbles 1, 2 and 3.
    ClearImage(argb4444.View(), ColorRGBA32(0, 0, 0, 0xA0), kClearImageAlpha);
    EXPECT_EQ(argb4444.At<uint16_t>(0), 0xA123);

    TestImage half(kTexFormatRGBAHalf, 1, 1, 3);
    ConsoleCapture console;
    ClearImage(half.View(), ColorRGBA32(1, 2, 3, 4), kClearImageColor);
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr("Clearing float images not supported in player")));
    EXPECT_EQ(half.bytes, std::vector<uint8_t>(8, 3));
}

TEST(ImageEdits, FlipSwapsRowsTopForBottom)
{
    TestImage one(kTexFormatRGB24, 2, 1);
    one.bytes = {1, 2, 3, 4, 5, 6};
    // A single row is its own mirror image, so nothing may change.
    FlipImageVertical(one.View());
    EXPECT_EQ(one.bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    TestImage three(kTexFormatAlpha8, 2, 3);
    three.bytes = {1, 2, 3, 4, 5, 6};
    FlipImageVertical(three.View());
    // Rows 0 and 2 trade places and the middle one stays. The order inside a row is kept: 5, 6 and
    // not 6, 5.
    EXPECT_EQ(three.bytes, (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
}
