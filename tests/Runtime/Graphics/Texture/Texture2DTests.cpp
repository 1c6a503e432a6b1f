/*
 * Checks what a texture built in memory sends to the device under different capabilities and
 * limits. A test sets the global capabilities first, then makes the texture and uploads it, and
 * reads the recorded uploads in the order they arrived. Where a device cannot take the size as it
 * is, two images may arrive, a scaled one and then a padded copy, each under its own ID. Since
 * uploads pile up in one list, some tests clear it between steps and others count on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/ScopedCommandLine.h"
#include "TextureFixture.h"

namespace
{
class Texture2DTest : public TextureClassFixture
{
protected:
    Texture2D& MakeTexture(int width, int height, TextureFormat format, bool mipMaps)
    {
        Texture2D& texture = Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(width, height, format, mipMaps ? kTextureCreateMipMaps : 0));
        return texture;
    }
};

TEST_F(Texture2DTest, InitTextureRefusesBadSizesAndFormats)
{
    struct Case
    {
        int width, height;
        TextureFormat format;
        const char* message;
    } cases[] = {{16385, 4, kTexFormatRGBA32, "Texture has out of range width / height"},
                 {-1, 4, kTexFormatRGBA32, "Texture has out of range width / height"},
                 {4, 4, 24, "TextureFormat is invalid!"}};
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        Texture2D& texture = Make<Texture2D>();
        EXPECT_FALSE(texture.InitTexture(c.width, c.height, c.format, 0));
        EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(c.message)));
        EXPECT_EQ(texture.GetCPUData(), nullptr);
    }
}

TEST_F(Texture2DTest, MipCountsFollowTheRequestAndNewPixelsAreUnwritten)
{
    // A 4x4 texture has a full chain of 4, 2 and 1 pixels, three levels. A request of -1 yields
    // all three, 2 is taken as given, and 5, longer than the chain, yields a single level rather
    // than three.
    struct Case
    {
        int requested, expected;
    } cases[] = {{-1, 3}, {5, 1}, {2, 2}};
    for (const Case& c : cases)
    {
        Texture2D& texture = Make<Texture2D>();
        ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, kTextureCreateMipMaps, 1, c.requested));
        EXPECT_EQ(texture.GetMipmapCount(), c.expected) << c.requested;
        const SharedTextureData& data = *texture.GetCPUData();
        EXPECT_TRUE(std::all_of(data.GetData(), data.GetData() + data.GetDataSize(), [](uint8_t b) { return b == 0xCD; }));
    }
}

TEST_F(Texture2DTest, GpuSizeFollowsNonPowerOfTwoSupport)
{
    // With support level 1, 100x60 stays as it is without mips but goes up to the next powers of
    // two, 128x64, with them.
    GetDeviceCapabilities().npotSupport = 1;
    Texture2D& plain = MakeTexture(100, 60, kTexFormatRGBA32, false);
    EXPECT_EQ(plain.GetGPUWidth(), 100);
    EXPECT_EQ(plain.GetGPUHeight(), 60);
    EXPECT_TRUE(plain.CanUseNonPowerOfTwoAsIs());
    Texture2D& mipped = MakeTexture(100, 60, kTexFormatRGBA32, true);
    EXPECT_EQ(mipped.GetGPUWidth(), 128);
    EXPECT_EQ(mipped.GetGPUHeight(), 64);
    // At level 2 no power of two is needed, yet DXT5 is stored in 4x4 blocks, so 10 pixels round
    // up to three blocks, 12.
    GetDeviceCapabilities().npotSupport = 2;
    Texture2D& compressed = MakeTexture(10, 10, kTexFormatDXT5, false);
    EXPECT_EQ(compressed.GetGPUWidth(), 12);
    EXPECT_EQ(compressed.GetGPUHeight(), 12);
}

TEST_F(Texture2DTest, MasterTextureLimitSkipsTopLevelsButNotBelowEightPixels)
{
    // A limit of 2 drops two levels where the result stays at 8 pixels or more: 256 becomes 64
    // with 9 - 2 = 7 levels, 32 becomes 8. For 16, two would leave 4, so one is dropped; 8 keeps
    // its four levels.
    struct Case
    {
        int size, levels, uploadedSize, uploadedLevels;
    } cases[] = {{256, 9, 64, 7}, {32, 6, 8, 4}, {16, 5, 8, 4}, {8, 4, 8, 4}};
    // The limit is static, not held by one texture; the fixture's TearDown puts it back to 0.
    Texture::SetMasterTextureLimit(2, false);
    for (const Case& c : cases)
    {
        Texture2D& texture = MakeTexture(c.size, c.size, kTexFormatRGBA32, true);
        ASSERT_EQ(texture.GetMipmapCount(), c.levels);
        device->uploads.clear();
        texture.UploadTexture(false);
        ASSERT_EQ(device->uploads.size(), 1u);
        EXPECT_EQ(device->uploads[0].width, c.uploadedSize) << c.size;
        EXPECT_EQ(device->uploads[0].mipCount, c.uploadedLevels) << c.size;
        EXPECT_EQ(int64_t(device->uploads[0].bytes.size()),
                  ComputeMipChainByteSize(c.uploadedSize, c.uploadedSize, kTexFormatRGBA32, c.uploadedLevels));
    }
}

TEST_F(Texture2DTest, NonPowerOfTwoWithMipsIsScaledAndPaddedOnRestrictedDevices)
{
    GetDeviceCapabilities().npotSupport = 1;
    Texture2D& plain = MakeTexture(100, 60, kTexFormatRGBA32, false);
    plain.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].width, 100);
    EXPECT_EQ(device->uploads[0].height, 60);
    EXPECT_EQ(plain.GetTextureID(), plain.GetUnpaddedTextureID());

    device->uploads.clear();
    Texture2D& mipped = MakeTexture(100, 60, kTexFormatRGBA32, true);
    PixelImageView level0;
    ASSERT_TRUE(mipped.GetImageView(level0, 0, 0));
    // Each row is filled with its own number, 100 pixels * 4 bytes = 400, so a byte in the padded
    // copy tells which source row it came from.
    for (int y = 0; y < 60; ++y)
        std::fill(level0.Row(y), level0.Row(y) + 400, uint8_t(y));
    mipped.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[0].id, mipped.GetUnpaddedTextureID());
    EXPECT_EQ(device->uploads[0].width, 128);
    EXPECT_EQ(device->uploads[0].height, 64);
    const RecordingTestDevice::TextureUpload& padded = device->uploads[1];
    EXPECT_EQ(padded.id, mipped.GetSecondaryTextureID());
    EXPECT_EQ(padded.width, 128);
    // The padded copy repeats the last row and column: row 63 holds row 59's bytes.
    EXPECT_EQ(padded.bytes[0], 0);
    // Row 63, column 127 of an image 128 pixels wide at four bytes per pixel: the last corner,
    // outside the 100x60 source both ways.
    EXPECT_EQ(padded.bytes[63 * 128 * 4 + 127 * 4], 59);
    EXPECT_TRUE(mipped.HasPaddedCopy());
    EXPECT_EQ(mipped.GetTextureID(), mipped.GetSecondaryTextureID());
}

// In a run without graphics the device gets both images at the converted sizes but no pixels,
// and what scripts read stays the texture's own.
TEST_F(Texture2DTest, RunWithoutGraphicsUploadsTheConvertedSizesWithoutConverting)
{
    GetDeviceCapabilities().npotSupport = 1;
    ScopedCommandLine noGraphics({"nographics"});
    for (const TextureFormat format : {kTexFormatRGBA32, kTexFormatDXT5})
    {
        device->uploads.clear();
        Texture2D& texture = MakeTexture(100, 60, format, true);
        texture.SetIsReadable(true);
        SharedTextureData& data = *texture.GetCPUData();
        std::fill(data.GetData(), data.GetData() + data.GetDataSize(), 0x11);
        texture.UploadTexture(false);
        ASSERT_EQ(device->uploads.size(), 2u) << format;
        for (const RecordingTestDevice::TextureUpload& upload : device->uploads)
        {
            EXPECT_EQ(upload.width, 128) << format;
            EXPECT_EQ(upload.height, 64) << format;
            EXPECT_TRUE(upload.bytes.empty()) << format;
        }
        // Scaling would need the blocks decoded, so the scaled image is announced as RGBA32 even
        // here, where nothing is decoded.
        EXPECT_EQ(device->uploads[0].format, format == kTexFormatDXT5 ? kTexFormatRGBA32 : format);
        EXPECT_EQ(texture.GetTextureID(), texture.GetSecondaryTextureID());
        EXPECT_EQ(texture.GetDataWidth(), 100);
        EXPECT_EQ(texture.GetGPUWidth(), 128);
        // The same data object with the same last byte: the upload neither replaced nor rewrote
        // the CPU copy.
        ASSERT_EQ(texture.GetCPUData(), &data);
        EXPECT_EQ(data.GetData()[data.GetDataSize() - 1], 0x11);
    }
}

TEST_F(Texture2DTest, CompressedTextureGetsAScaledImageAndAZeroPaddedCopy)
{
    // 10x10 DXT5 is 3x3 blocks; with mips on a restricted device its GPU size is 16x16, 4x4 blocks.
    GetDeviceCapabilities().npotSupport = 1;
    Texture2D& texture = MakeTexture(10, 10, kTexFormatDXT5, true);
    SharedTextureData& data = *texture.GetCPUData();
    std::fill(data.GetData(), data.GetData() + data.GetDataSize(), 0x11);
    texture.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 2u);
    // The scaled image arrives decoded, while the padded copy keeps DXT5 because whole blocks can
    // be copied unchanged.
    EXPECT_EQ(device->uploads[0].format, kTexFormatRGBA32);
    EXPECT_EQ(device->uploads[0].width, 16);
    const RecordingTestDevice::TextureUpload& padded = device->uploads[1];
    EXPECT_EQ(padded.format, kTexFormatDXT5);
    EXPECT_EQ(padded.width, 16);
    constexpr int kBlockBytes = 16;
    EXPECT_EQ(padded.bytes[0], 0x11);
    // Index 2 is the last of the three source blocks in the first row. Rows of the padded copy are
    // four blocks wide, so its fourth row starts at 3 * 4 = 12.
    EXPECT_EQ(padded.bytes[2 * kBlockBytes], 0x11);
    EXPECT_EQ(padded.bytes[3 * kBlockBytes], 0);       // fourth block of the first row
    EXPECT_EQ(padded.bytes[12 * kBlockBytes + 5], 0);  // the fourth row
}

TEST_F(Texture2DTest, PaddedLightmapUploadsOnlyThePaddedCopy)
{
    GetDeviceCapabilities().npotSupport = 0;
    Texture2D& texture = MakeTexture(100, 60, kTexFormatRGBA32, false);
    texture.SetLightmapFormat(6);
    texture.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    // The one upload goes to the main ID at 128x64, and the texel size follows those padded
    // dimensions instead of 100x60.
    EXPECT_EQ(device->uploads[0].id, texture.GetUnpaddedTextureID());
    EXPECT_EQ(device->uploads[0].width, 128);
    EXPECT_EQ(device->uploads[0].height, 64);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 64.0f);
}

TEST_F(Texture2DTest, TexturesBeyondTheMaximumSizeSkipLevelsOrBecomeTheFallbackPixel)
{
    GetDeviceCapabilities().maxTextureSize = 256;
    // Without mips there is no smaller level to fall back on, so a 1x1 image stands in for the 512
    // one.
    Texture2D& plain = MakeTexture(512, 512, kTexFormatAlpha8, false);
    plain.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].width, 1);
    EXPECT_EQ(device->uploads[0].format, kTexFormatARGB32);
    EXPECT_EQ(device->uploads[0].bytes, (std::vector<uint8_t>{0xFF, 0x80, 0x80, 0xFF}));
    Texture2D& mipped = MakeTexture(512, 512, kTexFormatAlpha8, true);
    mipped.UploadTexture(false);
    // The list was not cleared, so this is the second entry. 512 has ten levels; leaving out the
    // top one gives 256 with nine.
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[1].width, 256);
    EXPECT_EQ(device->uploads[1].mipCount, 9);
}

TEST_F(Texture2DTest, ApplyRebuildsUploadsAndDropsTheCPUDataWhenNoLongerReadable)
{
    Texture2D& texture = MakeTexture(4, 4, kTexFormatRGBA32, true);
    std::fill(texture.GetCPUData()->GetData(), texture.GetCPUData()->GetData() + 64, 200);
    // The first argument asks for the lower levels to be rebuilt, the second for the CPU data to
    // be given up after the upload. New pixels are 0xCD (205), so 200 in level 1 can only come
    // from the rebuild.
    texture.Apply(true, true);
    ASSERT_EQ(device->uploads.size(), 1u);
    // Level 1 starts after the 64 bytes of level 0 and was rebuilt from it.
    EXPECT_EQ(device->uploads[0].bytes[64], 200);
    EXPECT_EQ(texture.GetCPUData(), nullptr);
    ConsoleCapture console;
    texture.UploadTexture(false);
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr("No texture data available to upload")));
}

TEST_F(Texture2DTest, CleanupDeletesBothImagesAndReloadUploadsAgain)
{
    GetDeviceCapabilities().npotSupport = 1;
    Texture2D& texture = MakeTexture(100, 60, kTexFormatRGBA32, true);
    texture.UploadTexture(false);
    texture.UnloadFromDevice(false);
    // The IDs outlive the deletion: after the unload both getters still return the values the
    // device was told to delete, the main image first.
    EXPECT_THAT(device->deletedTextures, testing::ElementsAre(texture.GetUnpaddedTextureID(), texture.GetSecondaryTextureID()));
    EXPECT_FALSE(texture.HasPaddedCopy());
    device->uploads.clear();
    texture.ReloadToDevice();
    EXPECT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[0].flags & 2u, 2u);
}
}
