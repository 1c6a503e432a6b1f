/*
 * Follows a procedural texture through its upload states: placeholder, baked data and generated
 * output. Tests hand it an image or baked bytes, then compare its description with the uploads and
 * deletions the fixture's device recorded. Pixel reads also depend on the owner, which supplies
 * the name for messages and says whether outputs stay readable. The last test covers how the
 * format setting and lightmap format are turned into texture formats and usage modes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Substance/ProceduralTexture.h"
#include "Runtime/Graphics/Texture/TextureImageUpload.h"
#include "TestSupport/ConsoleCapture.h"
#include "TextureFixture.h"

namespace
{
using ProceduralTextureTest = TextureClassFixture;

// A generated RGBA8 image whose every byte is `value`.
struct GeneratedImage
{
    // The image points into the bytes member, so this object must outlive each use of the image
    // and must not be copied. A mipCount of 0 asks for the full chain; the texture later writes
    // the real count back into the image.
    GeneratedImage(int width, int height, uint8_t mipCount, uint8_t value)
        : bytes(ProceduralKit::RGBA8ChainSize(uint32_t(width), uint32_t(height), mipCount), value)
    {
        image.pixels = bytes.data();
        image.byteCount = bytes.size();
        image.width = uint16_t(width);
        image.height = uint16_t(height);
        image.mipCount = mipCount;
    }
    std::vector<uint8_t> bytes;
    ProceduralKit::OutputImage image;
};

class ReadableOwner : public ProceduralTextureOwner
{
public:
    std::string GetOwnerName() const override { return "Bricks"; }
    bool KeepsReadableOutputs() const override { return readable; }
    void RepointTextureProperties(GpuTextureId, Texture&) override {}
    bool readable = true;
};

TEST_F(ProceduralTextureTest, WithoutBakedDataShowsTheBluePlaceholderUntilAnOutputArrives)
{
    ProceduralTexture& texture = Make<ProceduralTexture>();
    texture.OnPostLoad(0);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].format, kTexFormatARGB32);
    // ARGB32 stores alpha first, so these bytes are alpha 255, red 0, green 0, blue 255: one
    // opaque blue pixel.
    EXPECT_THAT(device->uploads[0].bytes, testing::ElementsAre(0xFF, 0x00, 0x00, 0xFF));
    EXPECT_EQ(texture.GetDescription().uploadState, ProceduralTexture::kPlaceholderUploaded);
    // The placeholder does not count as data, so the reported size stays zero.
    EXPECT_EQ(texture.GetDataWidth(), 0);
    EXPECT_EQ(texture.GetDataHeight(), 0);
}

TEST_F(ProceduralTextureTest, SameShapeReplacesContentsAndAnotherShapeRecreates)
{
    ProceduralTexture& texture = Make<ProceduralTexture>();
    GeneratedImage first(256, 64, 0, 1);
    texture.ApplyGeneratedOutput(first.image);
    // 256 x 64 goes down to 1 x 1 in nine levels, as the longer side sets the count: 256, 128 and
    // so on to 1.
    EXPECT_EQ(first.image.mipCount, 9);
    EXPECT_EQ(texture.GetMipmapCount(), 9);
    // Taken as a baseline, because the first output may itself have replaced an earlier device
    // texture.
    const size_t deletesAfterFirst = device->deletedTextures.size();

    GeneratedImage second(256, 64, 0, 2);
    texture.ApplyGeneratedOutput(second.image);
    EXPECT_EQ(device->deletedTextures.size(), deletesAfterFirst);
    // With size and mip count unchanged, the upload only replaces contents: no create flag and no
    // deletion. The 32 x 32 image below needs both.
    EXPECT_EQ(device->uploads.back().flags & kUploadTextureCreate, 0u);

    GeneratedImage third(32, 32, 1, 3);
    texture.ApplyGeneratedOutput(third.image);
    EXPECT_EQ(device->deletedTextures.size(), deletesAfterFirst + 1);
    EXPECT_NE(device->uploads.back().flags & kUploadTextureCreate, 0u);
    EXPECT_EQ(texture.GetDescription().uploadState, ProceduralTexture::kGeneratedOutputUploaded);
}

TEST_F(ProceduralTextureTest, PixelReadsNeedARawReadableOutput)
{
    // Each refusal breaks one condition: format 0 is not raw, and the second row has an owner that
    // does not keep outputs readable. Only the row meeting both conditions gets pixels.
    struct Case
    {
        int32_t format;
        bool readable;
        const char* message;
        bool read;
    } cases[] = {{0, true, "Substance Bricks should be set to RAW", false},
                 {1, false, "The isReadable property of Substance Bricks should be set to true", false},
                 {1, true, nullptr, true}};
    for (const Case& c : cases)
    {
        ProceduralTexture& texture = Make<ProceduralTexture>();
        ReadableOwner owner;
        owner.readable = c.readable;
        texture.SetOwner(&owner);
        texture.GetDescription().Format = c.format;
        GeneratedImage output(4, 4, 1, 0x5A);
        texture.ApplyGeneratedOutput(output.image);
        // Capturing starts after the output is applied, so the message list belongs to the read
        // alone.
        ConsoleCapture console;
        ImageBuffer destination(4, 4, kTexFormatRGBA32);
        EXPECT_EQ(texture.GetBakedPixels32(destination.View()), c.read);
        if (c.message != nullptr)
            EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(c.message)));
        else
            EXPECT_EQ(destination.GetData()[0], 0x5A);
    }
}

TEST_F(ProceduralTextureTest, BakedDataIsUploadedOnceAndShortDataShowsThePlaceholder)
{
    ProceduralTexture& texture = Make<ProceduralTexture>();
    texture.SetBakedData(std::vector<uint8_t>(4 * 4 * 4, 7), TextureParameters{4, 4, 1, kTexFormatRGBA32});
    texture.OnPostLoad(0);
    EXPECT_EQ(texture.GetDescription().uploadState, ProceduralTexture::kBakedDataUploaded);
    EXPECT_EQ(texture.GetDataWidth(), 4);
    // The baked bytes are released once uploaded, so they can't serve a second upload.
    EXPECT_TRUE(texture.GetBakedData().empty());

    ProceduralTexture& shortData = Make<ProceduralTexture>();
    shortData.UnloadFromDevice(true);
    // A 4 x 4 RGBA32 level needs 64 bytes and only 10 are given, so the placeholder is shown
    // instead.
    shortData.SetBakedData(std::vector<uint8_t>(10, 7), TextureParameters{4, 4, 1, kTexFormatRGBA32});
    shortData.OnPostLoad(0);
    EXPECT_EQ(shortData.GetDescription().uploadState, ProceduralTexture::kPlaceholderUploaded);
}

TEST_F(ProceduralTextureTest, RefreshFormatFollowsTheFormatSettingAndPlainNormalMaps)
{
    ProceduralTexture& texture = Make<ProceduralTexture>();
    // Indexed by the Format setting: 0 and 2 give compressed formats, 1 and 3 give uncompressed
    // RGBA32.
    const int32_t expected[] = {kTexFormatPVRTC_RGBA4, kTexFormatRGBA32, kTexFormatPVRTC_RGB4, kTexFormatRGBA32};
    for (int32_t format = 0; format < 4; ++format)
    {
        texture.GetDescription().Format = format;
        texture.RefreshFormat();
        EXPECT_EQ(texture.GetDescription().textureFormat, expected[format]);
    }
    // Lightmap format 3 is changed to 4 by RefreshFormat, and the usage mode in the description
    // has to follow it.
    texture.SetLightmapFormat(3);
    texture.RefreshFormat();
    EXPECT_EQ(texture.GetLightmapFormat(), 4);
    EXPECT_EQ(texture.GetDescription().usageMode, 4);
}
}
