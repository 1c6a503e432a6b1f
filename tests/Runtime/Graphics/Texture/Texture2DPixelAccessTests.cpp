/*
 * Checks reading and writing texture pixels on the CPU, and copying rendered pixels into a texture
 * with ReadPixels. The first group uses the plain texture fixture and judges calls by the stored
 * pixels and the messages they log. The second renders a known pattern on an OpenGL ES device,
 * reads parts of it into a black texture and looks at which pixels changed. The frame stays open
 * from SetUp to TearDown, so the pattern is there for the whole test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Image/PixelColor.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"
#include "TestSupport/ConsoleCapture.h"
#include "TextureFixture.h"

namespace
{
// Runs the action under its own console capture, so only messages logged by the action are
// returned. Messages from earlier set-up can't disturb an exact comparison.
std::vector<std::string> LoggedTexts(const std::function<void()>& action)
{
    ConsoleCapture console;
    action();
    return console.Texts();
}

// Reads a 1 x 1 rectangle from mip level 0 of image 0. In GetPixels32 the level comes before the
// output pointer and the image index after it.
ColorRGBA32 PixelOf(Texture2D& texture, int x, int y)
{
    ColorRGBA32 color;
    EXPECT_TRUE(GetPixels32(texture, x, y, 1, 1, 0, &color, 0));
    return color;
}

// Creates textures named "Pixels"; the messages checked further down contain that name.
class Texture2DPixelAccess : public TextureClassFixture
{
protected:
    Texture2D& MakeTexture(int width, int height, TextureFormat format, int flags = 0)
    {
        Texture2D& texture = Make<Texture2D>();
        texture.SetName("Pixels");
        EXPECT_TRUE(texture.InitTexture(width, height, format, flags));
        return texture;
    }
};
} // namespace

TEST_F(Texture2DPixelAccess, SetPixelWrapsWithRepeatAndClampsOtherwise)
{
    Texture2D& texture = MakeTexture(8, 4, kTexFormatRGBA32);
    texture.GetSettings().m_WrapMode = kTexWrapRepeat;
    // Column -1 of an 8-wide texture wraps to column 7 under repeat, while the clamped write below
    // lands in column 0.
    SetPixel(texture, 0, -1, 0, ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(PixelOf(texture, 7, 0), ColorRGBA32(255, 0, 0, 255));
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    SetPixel(texture, 0, -1, 0, ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(PixelOf(texture, 0, 0), ColorRGBA32(0, 255, 0, 255));
    // A 2D texture has a single image, so index 1 is already out of range and the message gives 0
    // - 0 as the valid range.
    EXPECT_THAT(LoggedTexts([&] { SetPixel(texture, 1, 0, 0, ColorRGBAf()); }),
                testing::ElementsAre(testing::HasSubstr("SetPixel called on an undefined image (valid values are 0 - 0")));
}

TEST_F(Texture2DPixelAccess, SetPixelsChecksItsArgumentsAndWritesTheLevel)
{
    Texture2D& texture = MakeTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps);
    const std::vector<ColorRGBAf> colors(4, ColorRGBAf(0, 0, 1, 1));
    // A rectangle of zero width is accepted as nothing to do and logs nothing.
    EXPECT_TRUE(LoggedTexts([&] { SetPixels(texture, 0, 0, 0, 2, 4, colors.data(), 0, 0); }).empty());
    // Levels count from 0, so the mip count itself is one past the last: 8 x 8 has levels 0 to 3,
    // and 4 is refused.
    EXPECT_THAT(LoggedTexts([&] { SetPixels(texture, 0, 0, 2, 2, 4, colors.data(), texture.GetMipmapCount(), 0); }),
                testing::ElementsAre(testing::HasSubstr("Invalid mip level")));
    EXPECT_THAT(LoggedTexts([&] { SetPixels(texture, 0, 0, 2, 2, 4, colors.data(), 0, 3); }),
                testing::ElementsAre(testing::HasSubstr("SetPixels called on an undefined image (valid values are 0 - 0")));
    // Level 1 is 4 x 4: (3, 3) is its last pixel.
    SetPixels(texture, 2, 2, 2, 2, 4, colors.data(), 1, 0);
    ColorRGBA32 read;
    ASSERT_TRUE(GetPixels32(texture, 3, 3, 1, 1, 1, &read, 0));
    EXPECT_EQ(read, ColorRGBA32(0, 0, 255, 255));
    EXPECT_THAT(LoggedTexts([&] { EXPECT_FALSE(GetPixels32(texture, 0, 0, 1, 1, 0, &read, 2)); }),
                testing::ElementsAre(testing::HasSubstr("GetPixels called on an undefined image (valid values are 0 - 0")));
}

TEST_F(Texture2DPixelAccess, CompressedAndDataLessTexturesReportWhy)
{
    Texture2D& dxt = MakeTexture(8, 8, kTexFormatDXT5);
    EXPECT_THAT(LoggedTexts([&] { SetPixel(dxt, 0, 0, 0, ColorRGBAf()); }),
                testing::ElementsAre(testing::HasSubstr(kUnsupportedPixelWriteFormatMessage)));
    // The buffer is filled with a marker colour first. Finding it unchanged shows that the read
    // wrote nothing for the compressed texture.
    std::vector<ColorRGBA32> level(64, ColorRGBA32(1, 2, 3, 4));
    GetLevelPixels32(dxt, 0, level.data(), 64);
    EXPECT_EQ(level[0], ColorRGBA32(1, 2, 3, 4));

    // A readable texture whose CPU data went after its upload: one message however often asked
    // (once-only messages are kept between the init and cleanup runs).
    RunInitCallbacks();
    Texture2D& streamed = MakeTexture(4, 4, kTexFormatRGBA32);
    streamed.Apply(false, true);
    // The flag is set to true after Apply so that the missing data, not the flag, is what the
    // message reports.
    streamed.SetIsReadable(true);
    const std::vector<std::string> texts = LoggedTexts([&] {
        for (int i = 0; i < 3; ++i)
            SetPixel(streamed, 0, 0, 0, ColorRGBAf());
    });
    EXPECT_THAT(texts, testing::ElementsAre(testing::HasSubstr("Texture 'Pixels' has no data")));
    // The data is still missing, but now the flag is reported, so readability is checked before
    // the data.
    streamed.SetIsReadable(false);
    EXPECT_THAT(LoggedTexts([&] { EXPECT_FALSE(CheckCanAccessPixels(streamed)); }),
                testing::ElementsAre(testing::HasSubstr("Texture 'Pixels' is not readable")));
    // Closes the pair opened by RunInitCallbacks above, which bounds the life of the once-only
    // messages.
    RunCleanupCallbacks();
}

TEST_F(Texture2DPixelAccess, LevelPixelsNeedTheExactCount)
{
    Texture2D& texture = MakeTexture(4, 2, kTexFormatARGB32);
    SetPixel(texture, 0, 1, 1, ColorRGBAf(1, 0, 0, 1));
    std::vector<ColorRGBA32> colors(8, ColorRGBA32(7, 7, 7, 7));
    // The 4 x 2 level has 8 pixels, so a count of 7 must leave the buffer alone. Pixel (1, 1) lies
    // at index 1 x 4 + 1 = 5.
    GetLevelPixels32(texture, 0, colors.data(), 7);
    EXPECT_EQ(colors[5], ColorRGBA32(7, 7, 7, 7));
    GetLevelPixels32(texture, 0, colors.data(), 8);
    EXPECT_EQ(colors[5], ColorRGBA32(255, 0, 0, 255));
}

// ReadPixels against the OpenGL ES device on Mesa: the back buffer is cleared to blue with a
// red square at (8, 8, 16, 16).
class Texture2DReadPixels : public MesaTextureFixture
{
protected:
    void SetUp() override
    {
        MesaTextureFixture::SetUp();
        // Without a device no frame is begun. TearDown makes the same test, which keeps BeginFrame
        // and EndFrame paired.
        if (gles == nullptr)
            return;
        gles->BeginFrame();
        gles->Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
        // The scissor limits the second clear to columns and rows 8 to 23, which leaves the blue
        // around the square.
        gles->SetScissorRect(GfxRectInt{8, 8, 16, 16});
        gles->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
        gles->DisableScissor();
    }

    void TearDown() override
    {
        if (gles != nullptr)
            gles->EndFrame();
        MesaTextureFixture::TearDown();
    }

    // Stores the new texture in the fixture, where CountPixels reads it, so this has to run first.
    // The opaque black fill makes pixels that were never read distinct from the red and blue
    // pattern.
    Texture2D& MakeTarget(TextureFormat format)
    {
        texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(64, 64, format, 0));
        const std::vector<ColorRGBAf> black(64 * 64, ColorRGBAf(0, 0, 0, 1));
        SetPixels(*texture, 0, 0, 64, 64, 64 * 64, black.data(), 0, 0);
        return *texture;
    }

    // How many pixels of the texture have the colour.
    int CountPixels(ColorRGBA32 color)
    {
        std::vector<ColorRGBA32> pixels(64 * 64);
        EXPECT_TRUE(GetPixels32(*texture, 0, 0, 64, 64, 0, pixels.data(), 0));
        return int(std::count(pixels.begin(), pixels.end(), color));
    }
};

TEST_F(Texture2DReadPixels, ReadsTheRenderedPatternIntoTheTexture)
{
    Texture2D& target = MakeTarget(kTexFormatARGB32);
    ReadPixels(target, 0, 0, 0, 32, 32, 0, 0, false, false);
    EXPECT_EQ(PixelOf(target, 10, 10), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(PixelOf(target, 2, 2), ColorRGBA32(0, 0, 255, 255));
    EXPECT_EQ(PixelOf(target, 40, 40), ColorRGBA32(0, 0, 0, 255));  // outside the rectangle read
    // The 32 x 32 rectangle holds the whole red square, so all 256 of its pixels must arrive.
    EXPECT_EQ(CountPixels(ColorRGBA32(255, 0, 0, 255)), 16 * 16);
}

TEST_F(Texture2DReadPixels, RectanglesAreClippedToTheTextureAndTheSource)
{
    Texture2D& target = MakeTarget(kTexFormatRGB24);
    // At (60, 60) a 16 x 16 read keeps 4 x 4 pixels: source (8, 8) on is red.
    ReadPixels(target, 0, 8, 8, 16, 16, 60, 60, false, false);
    EXPECT_EQ(CountPixels(ColorRGBA32(255, 0, 0, 255)), 4 * 4);
    // Source x -4 with width 16 reads 12 pixels from source x 0 into columns 0-11.
    ReadPixels(target, 0, -4, 8, 16, 1, 0, 0, false, false);
    // The clipped read keeps its destination at column 0, so column and source x agree here: blue
    // up to 7, red from 8 to 11. Had the destination moved by 4 as well, column 11 would still be
    // blue.
    EXPECT_EQ(PixelOf(target, 7, 0), ColorRGBA32(0, 0, 255, 255));
    EXPECT_EQ(PixelOf(target, 11, 0), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(PixelOf(target, 12, 0), ColorRGBA32(0, 0, 0, 255));
    // A source so far left that nothing remains reads nothing.
    ReadPixels(target, 0, -40, 0, 16, 1, 20, 20, false, false);
    EXPECT_EQ(PixelOf(target, 20, 20), ColorRGBA32(0, 0, 0, 255));
}

TEST_F(Texture2DReadPixels, BadArgumentsAndFormatsAreRefused)
{
    Texture2D& target = MakeTarget(kTexFormatRGBA32);
    // Column 64 is one past the last of a 64-wide texture. The target's RGBA32 format is
    // unsupported too, yet only the bounds are reported, so the arguments are checked before the
    // format.
    EXPECT_THAT(LoggedTexts([&] { ReadPixels(target, 0, 0, 0, 4, 4, 64, 0, false, false); }),
                testing::ElementsAre(testing::HasSubstr("Trying to read pixels out of bounds")));
    EXPECT_THAT(LoggedTexts([&] { ReadPixels(target, 0, 0, 0, -1, 4, 0, 0, false, false); }),
                testing::ElementsAre(testing::HasSubstr("Negative read pixels rectangle width|height")));
    // With a valid rectangle the format check is finally reached. ARGB32 and RGB24 are accepted in
    // the tests above.
    EXPECT_THAT(LoggedTexts([&] { ReadPixels(target, 0, 0, 0, 4, 4, 0, 0, false, false); }),
                testing::ElementsAre(testing::HasSubstr("Unsupported texture format for ReadPixels")));
}
