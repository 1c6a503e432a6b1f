/*
 * Loads PNG and JPEG bytes into textures and compares the stored pixels with ImageMagick's
 * decoding of the same file. The fixture has the tool draw an image into a temporary folder, loads
 * it, and turns level 0 into the layout of the tool's dump, so that one largest difference per
 * image decides the result. Tests that need the tool skip themselves when it is absent. The
 * remaining ground is data that cannot be decoded and a compressed texture on a device without
 * S3TC.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ImageFileTestSupport.h"
#include "Runtime/Graphics/Texture/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/TextureFixture.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
class LoadImageIntoTextureTest : public TextureClassFixture
{
protected:
    // An image made by ImageMagick from a drawing command, loaded into a texture.
    // outputType forces the file's kind ("PNG8:" for a palette).
    std::string MakeImage(const std::string& name, const std::string& command, const std::string& outputType = "")
    {
        const std::string path = folder.Path() + "/" + name;
        // A value-returning function cannot use a fatal ASSERT, so after a failed command the path
        // is still returned and the failure is only recorded.
        EXPECT_EQ(std::system(("convert " + command + " '" + outputType + path + "'").c_str()), 0) << command;
        return path;
    }

    Texture2D& Load(const std::string& path, bool compress = false)
    {
        Texture2D& texture = Make<Texture2D>();
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        ConsoleCapture quiet;
        // True alone does not prove that the file decoded: undecodable data also returns true and
        // leaves a placeholder. Callers therefore check the format and the pixels too.
        EXPECT_TRUE(LoadImageIntoTexture(texture, bytes.data(), bytes.size(), compress, false));
        return texture;
    }

    // The texture's level 0 as RGBA, top row first, to compare with the tool's dump.
    static std::vector<uint8_t> TopDownRgba(Texture2D& texture)
    {
        PixelImageView level;
        EXPECT_TRUE(texture.GetImageView(level, 0, 0));
        std::vector<uint8_t> rgba;
        // Level rows are stored bottom first and the tool's dump starts at the top, so the rows
        // are walked from the last to row 0.
        for (int y = level.height - 1; y >= 0; --y)
            for (int x = 0; x < level.width; ++x)
            {
                const uint8_t* pixel = level.Row(y) + x * GetBytesPerPixel(level.format);
                // ARGB32 keeps alpha in byte 0, so it moves to the end here. The other branch
                // reads three colour bytes and fills in opaque alpha, which suits RGB24, the
                // format JPEGs load as.
                if (level.format == kTexFormatARGB32)
                    rgba.insert(rgba.end(), {pixel[1], pixel[2], pixel[3], pixel[0]});
                else
                    rgba.insert(rgba.end(), {pixel[0], pixel[1], pixel[2], 255});
            }
        return rgba;
    }

    static int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        // Two bytes differ by at most 255, so starting from 256 makes a size mismatch fail any
        // tolerance, while the loop stays within the shorter vector.
        int worst = a.size() == b.size() ? 0 : 256;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        return worst;
    }

    TemporaryFolder folder;
};

// Without gamma, chromaticity and sRGB chunks the file's samples are taken as they are.
const std::string kPlainPng = " -define png:exclude-chunk=gAMA,cHRM,sRGB,bKGD ";
} // namespace

TEST_F(LoadImageIntoTextureTest, PngsOfEveryKindLoadAsTheToolDecodesThem)
{
    if (!ToolPresent("convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    const struct
    {
        const char* name;
        std::string command;
        const char* outputType;
        // The largest difference allowed in a single channel of a single pixel; 0 asks for
        // identical bytes.
        int tolerance;
    } cases[] = {
        // A palette with a transparency chunk (the right part of the image is transparent).
        {"palette.png", "-size 9x6 xc:none -fill red -draw 'rectangle 0,0 4,5' -fill blue -draw 'point 6,1'" + kPlainPng,
         "PNG8:", 0},
        {"gray1.png", "-size 11x5 xc:white -fill black -draw 'rectangle 0,0 3,2'" + kPlainPng +
                          "-define png:color-type=0 -define png:bit-depth=1", "", 0},
        // Stripping 16 bits keeps the high byte where the tool rounds: 1 apart at most.
        {"rgba16.png", "-size 7x5 gradient:'rgba(16,32,48,0.2)'-'rgba(240,224,208,1)' -depth 16" + kPlainPng +
                           "-define png:color-type=6", "", 1},
        {"interlaced.png", "-size 13x9 gradient:red-blue -depth 8 -interlace PNG" + kPlainPng, "", 0},
    };
    for (const auto& c : cases)
    {
        const std::string path = MakeImage(c.name, c.command, c.outputType);
        Texture2D& texture = Load(path);
        // Palette and one-bit gray files are expected in the same four-byte format as true colour
        // ones.
        EXPECT_EQ(texture.GetTextureFormat(), kTexFormatARGB32) << c.name;
        EXPECT_LE(LargestDifference(TopDownRgba(texture), ImageMagickRgba(path)), c.tolerance) << c.name;
    }
}

TEST_F(LoadImageIntoTextureTest, JpegsLoadAsRgb24WithinOneOfTheTool)
{
    if (!ToolPresent("convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    // Covers both a baseline and a progressive file. The 17 rows do not fill whole 8-pixel JPEG
    // blocks, so the cropped last block is compared as well.
    for (const char* interlace : {"None", "JPEG"})
    {
        const std::string path = MakeImage(std::string("image-") + interlace + ".jpg",
                                           "-size 24x17 plasma:fractal -seed 3 -quality 90 -interlace " + std::string(interlace));
        Texture2D& texture = Load(path);
        EXPECT_EQ(texture.GetTextureFormat(), kTexFormatRGB24) << interlace;
        EXPECT_EQ(texture.GetDataWidth(), 24);
        EXPECT_LE(LargestDifference(TopDownRgba(texture), ImageMagickRgba(path)), 1) << interlace;
    }
}

TEST_F(LoadImageIntoTextureTest, DataThatDoesNotDecodeBecomesThePlaceholder)
{
    const uint8_t notAJpeg[] = {0xFF, 0x00, 0x01};
    // A valid signature and the start of an IHDR chunk that announces 13 data bytes, of which only
    // two follow.
    std::vector<uint8_t> truncatedPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0};
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>(notAJpeg, notAJpeg + 3), truncatedPng})
    {
        Texture2D& texture = Make<Texture2D>();
        ConsoleCapture quiet;
        EXPECT_TRUE(LoadImageIntoTexture(texture, bytes.data(), bytes.size(), false, false));
        ASSERT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
        // The placeholder is 8 pixels wide; at three bytes a pixel, offset 9 in the row below is
        // where pixel 3 starts.
        ASSERT_EQ(texture.GetDataWidth(), 8);
        PixelImageView level;
        ASSERT_TRUE(texture.GetImageView(level, 0, 0));
        // Stored row 0 (the bottom): white, white, white, red, red, white...
        EXPECT_EQ(std::vector<uint8_t>(level.Row(0), level.Row(0) + 9), std::vector<uint8_t>(9, 255));
        EXPECT_EQ(std::vector<uint8_t>(level.Row(0) + 9, level.Row(0) + 15), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0}));
    }
}

TEST_F(LoadImageIntoTextureTest, ACompressedTextureLoadsUncompressedWithoutS3TC)
{
    if (!ToolPresent("convert"))
        GTEST_SKIP() << "ImageMagick is not installed";
    GetDeviceCapabilities().hasS3TC = false;
    Texture2D& texture = Make<Texture2D>();
    // The texture starts as 4 x 4 DXT1, so the checks below show that both size and format are
    // replaced by the load: 5 pixels wide from the file, and ARGB32 although compression was asked
    // for.
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatDXT1, 0));
    const std::vector<uint8_t> bytes = ReadWholeFile(MakeImage("small.png", "-size 5x3 xc:orange" + kPlainPng));
    ConsoleCapture quiet;
    EXPECT_TRUE(LoadImageIntoTexture(texture, bytes.data(), bytes.size(), true, true));
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(texture.GetDataWidth(), 5);
    // Load passes false as the last argument; here it is true, and the texture must no longer be
    // readable afterwards.
    EXPECT_FALSE(texture.IsReadable());
}
