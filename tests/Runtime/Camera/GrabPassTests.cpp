/*
 * Grab passes copy what has been drawn so far into a pooled texture and publish it to shaders by
 * name. A recording device stands in for the real one, so the tests can count the copies and see
 * their rectangles, while the render buffer manager tells how many textures are taken. Two paths
 * are covered: the direct one, which fetches and copies at once, and a render loop's cache, which
 * reserves and publishes textures in Prepare and copies when the pass is applied. Named textures
 * are shared by both until ReleaseGrabTextures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/RenderLoops/GrabPassTextureCache.h"
#include "Runtime/RenderLoops/GrabPasses.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/Properties/TexturePropertySlot.h"

namespace grabpasstests
{
// Remembers the colour target bound last and every copy of the active target.
class GrabRecordingDevice : public GfxDeviceNull
{
public:
    struct Copy
    {
        RenderSurfaceRef* into;
        GfxRectInt rect;
    };
    void SetRenderTargets(const RenderTargetSetup& setup) override { bound = setup; }
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) override
    {
        // With no colour target bound, the back buffer counts as the active surface.
        return bound.colorCount > 0 ? bound.color[index] : GetBackBufferColorSurface();
    }
    void GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        copies.push_back({surface, GfxRectInt{x, y, width, height}});
    }

    RenderTargetSetup bound;
    std::vector<Copy> copies;
};

// Grabs of a 1024 x 768 camera made current in the registry.
class GrabPassTest : public cameratest::CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The base fixture has already set up a device, so that one is removed before the
        // recording device takes its place.
        DestroyMainGfxDevice();
        device = QUORL_NEW(GrabRecordingDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        SetScreenSize(kScreenWidth, kScreenHeight);
        // Saved before the changes below, so that TearDown can restore the global capabilities for
        // later tests.
        saved = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        // The sizes used here, such as 768 and 200, are not powers of two, and the tests expect
        // them to be kept exactly.
        caps.npotRenderTargets = 1;
        caps.maxRenderBufferSize = 4096;
        for (bool& supported : caps.renderTextureFormatSupported)
            supported = true;
        camera = &MakeCamera();
        GetCameraRegistry().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        // The order matters: no render texture may be active when the grabs go back to the pool,
        // and the grabs must be back before Cleanup empties it. The current camera is cleared
        // before the base fixture tears down.
        RenderTexture::SetActive(nullptr);
        ReleaseGrabTextures();
        GetRenderBufferManager().Cleanup();
        GetCameraRegistry().SetCurrentCamera(nullptr);
        GetDeviceCapabilities() = saved;
        CameraTest::TearDown();
    }

    // The texture a grab of the name published in the context (0 for none).
    static GpuTextureId Published(const ShaderPassContext& context, const char* name)
    {
        const TexturePropertySlot* slot = context.properties.GetTextureSlot(FastPropertyName::GetOrCreateID(name));
        return slot != nullptr ? slot->textureId : 0;
    }

    GrabRecordingDevice* device = nullptr;
    Camera* camera = nullptr;
    DeviceCapabilities saved;
};

TEST_F(GrabPassTest, ANamedGrabIsCopiedOnceAndSharedUntilTheTexturesAreReleased)
{
    const int32_t name = FastPropertyName::GetOrCreateID("_Behind");
    ShaderPassContext context;
    ApplyGrabPassDirect(name, context);
    const GpuTextureId first = Published(context, "_Behind");
    ApplyGrabPassDirect(name, context);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(Published(context, "_Behind"), first) << "the second object shares the texture";
    ASSERT_EQ(device->copies.size(), 1u) << "and nothing is copied again";
    EXPECT_EQ(device->copies[0].rect, (GfxRectInt{0, 0, kScreenWidth, kScreenHeight})) << "the camera's viewport";
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u);

    // Releasing ends the sharing: the name no longer has a filled texture, so the next grab has to
    // take one and copy again.
    ReleaseGrabTextures();
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    ApplyGrabPassDirect(name, context);
    EXPECT_EQ(device->copies.size(), 2u) << "after the release the next grab copies again";
}

TEST_F(GrabPassTest, EachUnnamedGrabCopiesIntoAFreshTextureAndReturnsThePreviousOne)
{
    ShaderPassContext context;
    // -1 stands for a grab without a name, which is published as _GrabTexture.
    ApplyGrabPassDirect(-1, context);
    EXPECT_NE(Published(context, "_GrabTexture"), 0u);
    ApplyGrabPassDirect(-1, context);
    EXPECT_EQ(device->copies.size(), 2u);
    // Two copies but one texture taken: an unnamed grab keeps only the latest result.
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u) << "the first texture is back in the pool";
    EXPECT_NE(Published(context, "_GrabTexture"), 0u);
}

TEST_F(GrabPassTest, InsideARenderTextureTheWholeTextureIsCopiedFromTheOrigin)
{
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(200, 100, 0, kRTFormatARGB32, 0, 0, 0, 1);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    // A viewport smaller than the target and away from the origin shows that it is ignored here:
    // the expected copy is the full 200 x 100 from (0, 0).
    GetMainGfxDevice().SetViewport(GfxRectInt{10, 10, 50, 50});
    bool reused = false;
    RenderTexture* grab = GetGrabTexture(*camera, FastPropertyName::GetOrCreateID("_Inside"), false, true, reused);
    ASSERT_NE(grab, nullptr);
    EXPECT_FALSE(reused);
    EXPECT_EQ(grab->GetDataWidth(), 200);
    ASSERT_EQ(device->copies.size(), 1u);
    EXPECT_EQ(device->copies[0].rect, (GfxRectInt{0, 0, 200, 100}));
    // The target is unbound before it goes back to the pool.
    RenderTexture::SetActive(nullptr);
    GetRenderBufferManager().ReleaseTempBuffer(target);
}

TEST_F(GrabPassTest, AnHDRCameraGrabsIntoTheDefaultHDRFormat)
{
    bool reused = false;
    const RenderTexture* plain = GetGrabTexture(*camera, -1, true, false, reused);
    ASSERT_NE(plain, nullptr);
    GfxDevice& gfx = GetMainGfxDevice();
    EXPECT_EQ(plain->GetColorFormat(), gfx.GetDefaultRenderTextureFormat());
    camera->SetHDR(true);
    // Makes sure the camera really renders in HDR, since the format checked below depends on it.
    ASSERT_TRUE(camera->CalculateUsingHDR());
    const RenderTexture* hdr = GetGrabTexture(*camera, -1, true, false, reused);
    ASSERT_NE(hdr, nullptr);
    EXPECT_EQ(hdr->GetColorFormat(), gfx.GetDefaultHDRRenderTextureFormat());
    // If both default formats were equal, the two format checks above could not tell an HDR grab
    // from a plain one.
    EXPECT_NE(gfx.GetDefaultHDRRenderTextureFormat(), gfx.GetDefaultRenderTextureFormat());
    EXPECT_TRUE(device->copies.empty()) << "nothing copied without copy-now";
}

// A grab pass of the name (-1: unnamed) for the cache tests.
struct GrabPassHolder
{
    explicit GrabPassHolder(int32_t name) : pass(Glazework::Pass::Create(Glazework::kPassGrab)) { pass->grabTextureName = name; }
    ~GrabPassHolder() { pass->Release(); }
    Glazework::Pass* pass;
};

TEST_F(GrabPassTest, ARenderLoopsCacheCopiesANamedGrabAtItsFirstApplicationOnly)
{
    const int32_t name = FastPropertyName::GetOrCreateID("_Behind");
    const GrabPassHolder grab(name);
    GrabPassTextureCache cache(kMemTempAlloc);
    ASSERT_TRUE(cache.Prepare(*grab.pass, *camera));
    EXPECT_TRUE(cache.Prepare(*grab.pass, *camera)) << "a second object with the pass";
    EXPECT_EQ(cache.GetPreparedCount(), 1u);
    EXPECT_TRUE(device->copies.empty()) << "preparing copies nothing";
    // Read from the global context, since Prepare publishes there before the texture has any
    // content.
    const GpuTextureId texture = Published(GetGlobalShaderPassContext(), "_Behind");
    EXPECT_NE(texture, 0u) << "everything drawn from now on sees the texture";

    ShaderPassContext context;
    // The first call performs the delayed copy and the second finds it done; both publish the
    // texture that Prepare reserved.
    ApplyGrabPass(name, context, &cache);
    ApplyGrabPass(name, context, &cache);
    ASSERT_EQ(device->copies.size(), 1u) << "one copy for both objects";
    EXPECT_EQ(device->copies[0].rect, (GfxRectInt{0, 0, kScreenWidth, kScreenHeight})) << "the camera's render rectangle";
    EXPECT_EQ(Published(context, "_Behind"), texture);

    // A later loop of the same camera rendering finds the texture filled and never copies.
    GrabPassTextureCache later(kMemTempAlloc);
    // The new cache has copied nothing itself, but the named texture outlives the loop that filled
    // it, so applying the pass through this cache adds no copy and takes no second texture.
    ASSERT_TRUE(later.Prepare(*grab.pass, *camera));
    ApplyGrabPass(name, context, &later);
    EXPECT_EQ(device->copies.size(), 1u);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u);
}

TEST_F(GrabPassTest, ARenderLoopsCacheCopiesAnUnnamedGrabAtEveryApplicationIntoOneTexture)
{
    const GrabPassHolder grab(-1);
    GrabPassTextureCache cache(kMemTempAlloc);
    ASSERT_TRUE(cache.Prepare(*grab.pass, *camera));
    ShaderPassContext context;
    ApplyGrabPass(-1, context, &cache);
    const GpuTextureId first = Published(context, "_GrabTexture");
    ApplyGrabPass(-1, context, &cache);
    ASSERT_EQ(device->copies.size(), 2u);
    // Unlike the direct path, which swaps textures, the cache copies again into the one it
    // reserved, so the published id stays the same while the content is renewed.
    EXPECT_EQ(device->copies[0].into, device->copies[1].into);
    EXPECT_EQ(Published(context, "_GrabTexture"), first);
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u);
}

TEST_F(GrabPassTest, ACachedGrabOfANameNeverPreparedDoesNothing)
{
    GrabPassTextureCache cache(kMemTempAlloc);
    ShaderPassContext context;
    ApplyGrabPass(FastPropertyName::GetOrCreateID("_Unprepared"), context, &cache);
    EXPECT_TRUE(device->copies.empty());
    EXPECT_EQ(Published(context, "_Unprepared"), 0u);
    // Applying the pass does not make up for a missing Prepare: no texture is taken, copied or
    // published.
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
}
}
