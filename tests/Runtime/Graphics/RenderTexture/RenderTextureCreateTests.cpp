/*
 * Drives render textures through creation, release, loading and grabbing on a recording device,
 * and checks the surfaces, sizes and console messages that result. Each test takes a texture from
 * the fixture's Make, adjusts its settings, and usually calls Create, after which the settings are
 * locked until Release. Device capabilities are changed before the call that depends on them. A
 * ConsoleCapture is opened just before the step whose messages matter, so that earlier output does
 * not count.
 */
#include <gtest/gtest.h>

#include "RenderTextureFixture.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
using CreateTest = RenderTextureFixture;
}

TEST_F(CreateTest, OversizedPowerOfTwoSizesAreHalvedSilentlyAndOthersRefused)
{
    // Both sides are halved together until they fit, which keeps the proportions: 4096 x 2048,
    // then 2048 x 1024, then 1024 x 512.
    RenderTexture& halved = Make(4096, 2048);
    {
        // The inner scope ends this capture before the refused texture opens its own.
        ConsoleCapture console;
        ASSERT_TRUE(halved.Create());
        EXPECT_TRUE(console.Texts().empty());
    }
    // The texture's own size changes too, not just that of its surface.
    EXPECT_EQ(halved.GetDataWidth(), 1024);
    EXPECT_EQ(halved.GetDataHeight(), 512);
    EXPECT_EQ(halved.GetColorSurface()->width, 1024);

    RenderTexture& refused = Make(3000, 2048);
    ConsoleCapture console;
    EXPECT_FALSE(refused.Create());
    EXPECT_TRUE(Logged(console, "RenderTexture.Create failed: requested size is too large."));
    EXPECT_FALSE(refused.IsCreated());
}

TEST_F(CreateTest, InvalidShapesAndUnsupportedDevicesFailWithTheirMessage)
{
    // Dimension 2 is a flat texture, 3 a volume and 4 a cube. The shapes isolate one rule at a
    // time: 256 x 128 has two powers of two, so only the unequal sides can refuse the cube.
    struct Case
    {
        int32_t width, height, dimension;
        const char* message;
    };
    const Case cases[] = {
        {0, 16, 2, "RenderTexture.Create failed: width & height must be larger than 0"},
        {256, 128, 4, "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {32, 32, 3, "RenderTexture.Create failed: volume texture not supported."},
    };
    for (const Case& c : cases)
    {
        RenderTexture& texture = Make(c.width, c.height);
        texture.SetDimension(c.dimension);
        ConsoleCapture console;
        EXPECT_FALSE(texture.Create()) << c.message;
        EXPECT_TRUE(Logged(console, c.message)) << c.message;
        // A refused Create must not leave a half-made surface behind.
        EXPECT_EQ(texture.GetColorSurface(), nullptr);
    }
    // The index is the colour format number, the same 2 that is set on the texture below. Clearing
    // it after the loop keeps the shape cases independent of it.
    GetDeviceCapabilities().renderTextureFormatSupported[2] = false;
    RenderTexture& unsupported = Make();
    unsupported.SetColorFormat(2);
    ConsoleCapture console;
    EXPECT_FALSE(unsupported.Create());
    EXPECT_TRUE(Logged(console, "RenderTexture.Create failed: format unsupported."));
}

TEST_F(CreateTest, ASquarePowerOfTwoCubeIsCreatedWithOneSample)
{
    RenderTexture& cube = Make(256, 256);
    cube.SetDimension(4);
    // Eight samples are requested on purpose: a cube drops to one without failing, and so has no
    // need of a resolve surface. The image count is its six faces.
    cube.SetAntiAliasing(8);
    ASSERT_TRUE(cube.Create());
    EXPECT_EQ(cube.GetColorSurface()->samples, 1);
    EXPECT_EQ(cube.GetResolveSurface(), nullptr);
    EXPECT_EQ(cube.GetImageCount(), 6);
}

// A reflection probe blurs its cube capture level by level, so a cube keeps its mip chain on every
// device that renders into cube levels: all but OpenGL ES 2. Volume levels stay for devices beyond
// OpenGL ES.
TEST_F(CreateTest, MipChainsFollowWhatTheDeviceRendersInto)
{
    struct Case
    {
        const char* device;
        bool es, es20;
        int32_t dimension;
        bool mipmapped;
    };
    const Case cases[] = {
        {"OpenGL ES 3", true, false, 4, true},  {"OpenGL ES 2", true, true, 4, false}, {"OpenGL ES 2", true, true, 2, true},
        {"OpenGL ES 3", true, false, 3, false}, {"desktop", false, false, 3, true},     {"desktop", false, false, 4, true},
    };
    for (const Case& c : cases)
    {
        DeviceCapabilities& caps = GetDeviceCapabilities();
        // The capabilities hold each level flag together with its opposite, so both are written to
        // keep the pair consistent.
        caps.isEsLevel = c.es, caps.isNotEsLevel = !c.es;
        caps.isEs20Level = c.es20, caps.isNotEs20Level = !c.es20;
        RenderTexture& texture = Make(64, 64);
        texture.SetDimension(c.dimension);
        texture.SetMipMap(true);
        EXPECT_EQ(texture.GetMipMap(), c.mipmapped) << c.device << ", dimension " << c.dimension;
        // A full chain for 64 x 64 has 7 levels: 64, 32, 16, 8, 4, 2 and 1. The texture is never
        // created here, so the answers come from its settings and the capabilities alone.
        EXPECT_EQ(texture.GetMipmapCount(), c.mipmapped ? 7 : 1) << c.device << ", dimension " << c.dimension;
    }
}

TEST_F(CreateTest, NativeDepthWithoutDepthBufferWarnsAndGetsSixteenBits)
{
    RenderTexture& texture = Make();
    texture.SetColorFormat(1);
    // Depth format 0 means no depth buffer. Create corrects it to 1, the 16 bit format, and still
    // succeeds with only a warning.
    texture.SetDepthFormat(0);
    ConsoleCapture console;
    ASSERT_TRUE(texture.Create());
    EXPECT_TRUE(Logged(console, "Depth|ShadowMap RenderTexture requested without a depth buffer. Changing to a 16 bit depth buffer."));
    EXPECT_EQ(texture.GetDepthFormat(), 1);
    EXPECT_EQ(texture.GetDepthSurface()->textureId, texture.GetTextureID()) << "the depth surface is the texture";
}

TEST_F(CreateTest, SampleCountsFollowTheDeviceMasks)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // Bit n stands for n samples, so the mask is 2 + 4 + 16 = 22. The request for 8 has no bit and
    // falls to the next lower count that does, 4.
    caps.msaaSampleMasks[0] = (1 << 1) | (1 << 2) | (1 << 4);  // format 0: 1, 2, 4 samples
    RenderTexture& texture = Make();
    texture.SetAntiAliasing(8);
    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(texture.GetColorSurface()->samples, 4);
    ASSERT_NE(texture.GetResolveSurface(), nullptr) << "this device does not resolve multisampled surfaces itself";
    EXPECT_EQ(texture.GetResolveSurface()->samples, 1);
    // Shaders sample the resolved image, so the texture's id belongs to the single-sample surface,
    // and the multisampled one carries an empty id.
    EXPECT_EQ(texture.GetResolveSurface()->textureId, texture.GetTextureID());
    EXPECT_EQ(texture.GetColorSurface()->textureId, GpuTextureId());

    // The mask still allows 4 samples, so the drop to one comes from this flag alone.
    caps.hasMultisampledRenderbuffers = false;
    RenderTexture& single = Make();
    single.SetAntiAliasing(8);
    ASSERT_TRUE(single.Create());
    EXPECT_EQ(single.GetColorSurface()->samples, 1);
}

TEST_F(CreateTest, MemoryIsCountedOnTheDeviceAndReturnedOnRelease)
{
    RenderTexture& texture = Make();
    ASSERT_TRUE(texture.Create());
    // 524288 is twice 262144, the size of 256 x 256 pixels at 4 bytes each.
    EXPECT_EQ(texture.GetMemorySize(), 524288);
    EXPECT_EQ(device->GetRenderTextureMemory(), 524288);
    texture.Release();
    EXPECT_EQ(device->GetRenderTextureMemory(), 0);

    EXPECT_EQ(GetRenderTextureMemorySize(256, 256, 1, 0, 0, kTexDimCube, false), 6 * 262144);
    // 16384 * 16384 * 16 is already 2^32 for a single face. The cast comes first so that the whole
    // product is computed in 64 bits.
    EXPECT_EQ(GetRenderTextureMemorySize(16384, 16384, 1, 11, 0, kTexDimCube, false), int64_t(6) * 16384 * 16384 * 16)
        << "passes 32 bits";
}

TEST_F(CreateTest, SettersRefuseChangesOnceCreated)
{
    RenderTexture& texture = Make();
    texture.SetAntiAliasing(2);
    ASSERT_TRUE(texture.Create());
    {
        ConsoleCapture console;
        // The width setter complains about any call on a created texture, whereas the
        // anti-aliasing setter below first lets an unchanged value through.
        texture.SetWidth(256);
        EXPECT_TRUE(Logged(console, "Setting width of already created render texture is not supported!")) << "even the same width";
    }
    {
        ConsoleCapture console;
        texture.SetAntiAliasing(2);
        EXPECT_TRUE(console.Texts().empty()) << "the current value is no change";
        texture.SetAntiAliasing(4);
        EXPECT_TRUE(Logged(console, "Setting anti-aliasing of already created render texture is not supported!"));
    }
    EXPECT_EQ(texture.GetAntiAliasing(), 2);
    ConsoleCapture console;
    // An out-of-range value gets its own message even though the texture is already created, and
    // the stored sample count stays at 2.
    texture.SetAntiAliasing(3);
    EXPECT_TRUE(Logged(console, "Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
    texture.SetDepthFormat(5);
    EXPECT_TRUE(Logged(console, "Invalid DepthBufferFormat!"));
    texture.SetColorFormat(23);
    EXPECT_TRUE(Logged(console, "Invalid RenderTextureFormat!"));
    EXPECT_EQ(texture.GetAntiAliasing(), 2);
}

TEST_F(CreateTest, ReleasingTheActiveTextureLogsAndBindsTheBackBuffer)
{
    RenderTexture& texture = Make();
    // There is no Create call before this; activating the texture has to work on its own.
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    ASSERT_EQ(RenderTexture::GetActive(), &texture);
    ConsoleCapture console;
    texture.Release();
    EXPECT_TRUE(Logged(console, "Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    // Clearing the active pointer is not enough: the device must have the back buffer bound again,
    // or it would go on pointing at a released surface.
    EXPECT_TRUE(device->GetActiveRenderColorSurface(0)->isBackBuffer);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.Create()) << "the settings stay";
}

TEST_F(CreateTest, LoadingClampsSizesAndSquaresCubes)
{
    RenderTexture& flat = Make(0, 64);
    // Loading repairs sizes that Create would refuse: a width of 0 becomes 1, and the valid height
    // is left alone.
    flat.OnPostLoad(0);
    EXPECT_EQ(flat.GetDataWidth(), 1);
    EXPECT_EQ(flat.GetDataHeight(), 64);

    RenderTexture& cube = Make(128, 64);
    cube.SetDimension(4);
    cube.OnPostLoad(0);
    // The height follows the width, so 128 x 64 grows to 128 x 128.
    EXPECT_EQ(cube.GetDataHeight(), 128);
}

TEST_F(CreateTest, GrabsAreClippedToTheOriginAndTheTextureSize)
{
    RenderTexture& texture = Make(64, 32);
    // The negative x moves to 0 and both sizes are cut to the texture's own. The y offset of 4 is
    // not taken off the height, which is 32 and not 28.
    texture.GrabFromActiveTarget(-10, 4, 100, 100);
    ASSERT_EQ(device->grabs.size(), 1u);
    const RenderTargetRecordingDevice::Grab& grab = device->grabs[0];
    EXPECT_EQ(grab.surface, texture.GetColorSurface()) << "created on first grab";
    EXPECT_EQ(grab.x, 0);
    EXPECT_EQ(grab.y, 4);
    EXPECT_EQ(grab.width, 64);
    EXPECT_EQ(grab.height, 32);
}

// The depth-comparison mode travels with the texture's sampling parameters: a shadow map compares
// from its creation and switches to raw depth when asked; other render textures leave it alone.
TEST_F(CreateTest, AShadowMapsCompareModeGoesWithItsSamplingParameters)
{
    RenderTexture& shadowMap = Make(64, 64);
    shadowMap.SetColorFormat(kRTFormatShadowMap);
    shadowMap.SetDepthFormat(kDepthFormat24);
    ASSERT_TRUE(shadowMap.Create());
    ASSERT_FALSE(device->textureParams.empty());
    EXPECT_EQ(device->textureParams.back().id, shadowMap.GetTextureID());
    // Mode 0 compares depth, 1 reads it raw, and 2 leaves the texture's mode untouched.
    EXPECT_EQ(device->textureParams.back().compareMode, 0);

    // Emptying the record lets the next check show that the switch sends the parameters exactly
    // once.
    device->textureParams.clear();
    shadowMap.SetSamplerCompareMode(1);
    ASSERT_EQ(device->textureParams.size(), 1u);
    EXPECT_EQ(device->textureParams[0].compareMode, 1);

    RenderTexture& colour = Make(64, 64);
    device->textureParams.clear();
    ASSERT_TRUE(colour.Create());
    // Fatal on purpose, because back() on an empty vector is undefined.
    ASSERT_FALSE(device->textureParams.empty());
    EXPECT_EQ(device->textureParams.back().compareMode, 2);
}
