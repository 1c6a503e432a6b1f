/*
 * Checks creation and upload of the block textures: 2D arrays, volumes and cubemaps. Refused
 * creations are judged by their return value and by the exact list of console messages, accepted
 * ones by the size and fill of their CPU block and by what the fixture's device recorded as
 * uploads. Textures come from the fixture's Make, and each console capture covers just the calls
 * made during its scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2DArray.h"
#include "Runtime/Graphics/Texture/Texture3D.h"
#include "TestSupport/ConsoleCapture.h"
#include "TextureFixture.h"

namespace
{
using BlockTextureTest = TextureClassFixture;

TEST_F(BlockTextureTest, ArrayCreationChecksInOrder)
{
    // The rows fix the order of the checks. The last one has both a bad size and the bad format
    // 24, yet only the size message is expected, so the size is tested before the format.
    struct Case
    {
        int width, height, depth;
        TextureFormat format;
        const char* message;
    } cases[] = {{256, 256, 0, kTexFormatRGBA32, "Texture2DArray has out of range depth (got 0 max supported 256)"},
                 {256, 128, 4, 24, "Invalid texture format (24) for Texture2DArray"},
                 {100, 100, 4, 24, "Texture2DArray has non-power of two size"}};
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        EXPECT_FALSE(Make<Texture2DArray>().InitTexture(c.width, c.height, c.depth, c.format, false));
        // ElementsAre with one matcher also demands that nothing else was logged, so creation has
        // to stop at its first failed check.
        EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(c.message)));
    }
}

TEST_F(BlockTextureTest, VolumeCreationChecksAndSizes)
{
    struct Case
    {
        int width;
        TextureFormat format;
        const char* message;
    } cases[] = {{4096, kTexFormatRGBA32, "Texture3D has out of range width / height / depth"},
                 {4, kTexFormatDXT1, "Invalid texture format for Texture3D"}};
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        EXPECT_FALSE(Make<Texture3D>().InitTexture(c.width, 4, 4, c.format, false));
        EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr(c.message)));
    }
    Texture3D& volume = Make<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(32, 32, 32, kTexFormatRGBA32, true));
    EXPECT_EQ(volume.GetMipmapCount(), 6);
    // Six levels of 4-byte texels: 32768 + 4096 + 512 + 64 + 8 + 1 = 37449 texels, times 4 is
    // 149796 bytes.
    EXPECT_EQ(volume.GetDataSize(), 149796);
    EXPECT_TRUE(std::all_of(volume.GetData(), volume.GetData() + 149796, [](uint8_t b) { return b == 0xCD; }));
    Texture2DArray& array = Make<Texture2DArray>();
    ASSERT_TRUE(array.InitTexture(4, 4, 3, kTexFormatAlpha8, false));
    // 4 x 4 x 3 one-byte texels make 48 bytes. The fill here is 0xFF, unlike the 0xCD of the
    // RGBA32 volume.
    EXPECT_TRUE(std::all_of(array.GetData(), array.GetData() + 48, [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(BlockTextureTest, UnreadableVolumeFreesItsBlockAfterUpload)
{
    Texture3D& volume = Make<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(4, 4, 4, kTexFormatAlpha8, false));
    volume.SetIsReadable(false);
    volume.UploadToDevice(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].depth, 4);
    EXPECT_EQ(volume.GetData(), nullptr);
    EXPECT_EQ(volume.GetDataSize(), 0);
}

TEST_F(BlockTextureTest, CubemapRefusesBadFacesAndUploadsSixFacesClamped)
{
    ConsoleCapture console;
    // 64 x 32 has power-of-two sides and fails only for not being square; 48 x 48 is square and
    // fails only for its size.
    EXPECT_FALSE(Make<Cubemap>().InitTexture(64, 32, kTexFormatRGBA32, 0));
    EXPECT_FALSE(Make<Cubemap>().InitTexture(48, 48, kTexFormatRGBA32, 0));
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr("Cubemap faces must be square"),
                                                      testing::HasSubstr("Texture has non-power of two size")));
    Texture::SetMasterTextureLimit(2, false);
    Cubemap& cube = Make<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(256, 256, kTexFormatRGBA32, kTextureCreateMipMaps));
    cube.UploadTexture(false);
    ASSERT_EQ(device->uploads.size(), 1u);
    // The full width of 256 is expected although the master texture limit was set to 2, so the
    // limit must not shrink a cubemap.
    EXPECT_EQ(device->uploads[0].width, 256);
    EXPECT_EQ(device->uploads[0].depth, 6);
    EXPECT_EQ(cube.GetSettings().m_WrapMode, kTexWrapClamp);
}

TEST_F(BlockTextureTest, CubemapWithoutDataOnlyLogs)
{
    // InitTexture is deliberately left out, so the upload meets a cubemap with no faces.
    Cubemap& cube = Make<Cubemap>();
    ConsoleCapture console;
    cube.UploadTexture(false);
    EXPECT_THAT(console.Texts(), testing::ElementsAre(testing::HasSubstr("GetGPUWidth() != GetGPUHeight() || GetImageCount() != 6")));
    EXPECT_TRUE(device->uploads.empty());
}
}
