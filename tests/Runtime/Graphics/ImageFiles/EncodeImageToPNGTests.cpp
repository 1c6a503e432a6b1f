/*
 * Encodes images as PNG in memory and through the engine's file layer, then judges the bytes from
 * outside the encoder. The first test converts a small pattern to several texture formats, has
 * pngcheck read each result and decodes it again for a byte comparison. The others create the
 * virtual file system before writing to a path, destroy it at the end, and look at what success or
 * failure left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "ImageFileTestSupport.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/PngDecoder.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "TestSupport/FullDiskVolume.h"

namespace
{
// Collects the command's standard output in pieces of up to 255 characters. If the pipe cannot be
// opened the result is empty, so a caller matching on text fails rather than passes.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    return output;
}

void FillPattern(const ImageBuffer& image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            uint8_t* pixel = image.View().Row(y) + x * 4;
            // Nothing wraps in the 7 x 5 image used below: red peaks at 6 * 40 = 240 and alpha
            // bottoms out at 255 - 6 * 30 = 75, so swapped channels or flipped rows change the
            // bytes.
            pixel[0] = uint8_t(x * 40), pixel[1] = uint8_t(y * 50), pixel[2] = uint8_t((x + y) * 20), pixel[3] = uint8_t(255 - x * 30);
        }
}
} // namespace

// The standard checker accepts what we write, and our decoder reads back the source's pixels
// (converted to 8-bit RGBA) in the source's row order.
TEST(EncodeImageToPNG, WrittenFilesPassPngcheckAndDecodeToTheSourcePixels)
{
    if (!ToolPresent("pngcheck"))
        GTEST_SKIP() << "pngcheck is not installed";
    TemporaryFolder folder;
    ImageBuffer pattern(7, 5, kTexFormatRGBA32);
    FillPattern(pattern);
    const struct
    {
        TextureFormat format;
        const char* kind;
    } cases[] = {{kTexFormatARGB4444, "RGB+alpha"}, {kTexFormatRGB565, "24-bit RGB"}, {kTexFormatRGBA32, "RGB+alpha"}};
    for (const auto& c : cases)
    {
        ImageBuffer source(7, 5, c.format);
        BlitImage(source, pattern, kBlitCopy);
        dynamic_array<uint8_t> png(kMemTempAlloc);
        ASSERT_TRUE(EncodeImageToPNG(source, png)) << c.format;
        const std::string path = folder.Path() + "/encoded" + std::to_string(c.format) + ".png";
        WriteWholeFile(path, png.data(), png.size());
        EXPECT_THAT(CommandOutput("pngcheck '" + path + "'"), testing::AllOf(testing::HasSubstr("OK:"), testing::HasSubstr(c.kind)));

        // The expected pixels come from the converted source, not the pattern, since a 4444 or 565
        // source has already lost low bits.
        ImageBuffer expected(7, 5, kTexFormatARGB32), decoded(7, 5, kTexFormatARGB32);
        BlitImage(expected, source, kBlitCopy);
        PngDecoder decoder;
        decoder.SetMemorySource(png.data(), png.size());
        decoder.Decode(decoded.GetData(), decoded.GetRowBytes(), true, kTexFormatARGB32);
        ASSERT_FALSE(decoder.HasFailed());
        EXPECT_EQ(std::vector<uint8_t>(decoded.GetData(), decoded.GetData() + 7 * 5 * 4),
                  std::vector<uint8_t>(expected.GetData(), expected.GetData() + 7 * 5 * 4))
            << c.format;
    }
}

TEST(EncodeImageToPNG, TheFileFormWritesThroughTheFileLayer)
{
    TemporaryFolder folder;
    CreateVirtualFileSystem();
    ImageBuffer image(3, 2, kTexFormatRGB24);
    const std::string path = folder.Path() + "/shot.png";
    EXPECT_TRUE(EncodeImageToPNGFile(image, path));
    EXPECT_FALSE(EncodeImageToPNGFile(image, folder.Path() + "/missing/shot.png"));
    // The file is read back with a plain stream after the file layer is gone, so it must really be
    // on disk.
    DestroyVirtualFileSystem();
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
}

// A screenshot that meets a full disk leaves no cut PNG behind, nor its temporary file.
TEST(EncodeImageToPNG, AFullDiskLeavesNoPartOfTheFile)
{
    CreateVirtualFileSystem();
    FullDiskVolume volume("full:/", 100);
    ASSERT_TRUE(GetVirtualFileSystem()->Mount(&volume));
    ImageBuffer image(64, 64, kTexFormatRGB24);
    // The product is taken before the shift, so neighbouring bytes differ widely and the image
    // compresses poorly, unlike a flat one.
    for (size_t i = 0; i < size_t(64) * 64 * 3; ++i)
        image.GetData()[i] = static_cast<uint8_t>(i * 7919 >> 3);
    EXPECT_FALSE(EncodeImageToPNGFile(image, "full:/shot.png"));
    EXPECT_FALSE(PathExists("full:/shot.png"));
    EXPECT_FALSE(PathExists("full:/shot.png.tmp"));
    // The volume is a local mounted by address, so it is unmounted while it still exists.
    GetVirtualFileSystem()->Unmount(&volume);
    DestroyVirtualFileSystem();
}
