/*
 * Checks how temporary render textures are handed out, returned, reused and collected by a pool
 * that each test owns. A texture goes from GetTempBuffer to the caller, back through
 * ReleaseTempBuffer to the free list, and from there either to a matching request or to
 * GarbageCollect. Reuse is recognised by the pointer, the number in the texture's name and the
 * device's count of created surfaces.
 */
#include <gtest/gtest.h>

#include "RenderTextureFixture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"

namespace
{
class PoolTest : public RenderTextureFixture
{
protected:
    void TearDown() override
    {
        // The pool lets go of its textures first, while the device the base class destroys is
        // still there.
        pool.Cleanup();
        RenderTextureFixture::TearDown();
    }

    RenderTexture* Get(int32_t width = 512, int32_t height = 256, uint32_t flags = 0, int32_t antiAliasing = 1)
    {
        return pool.GetTempBuffer(width, height, 2, 0, flags, 0, 0, antiAliasing);
    }

    // Looks up by id because a pointer to a collected texture could not be used.
    static bool Exists(InstanceID id) { return FindObjectIncludingPending(id, 0) != nullptr; }

    TempRenderTexturePool pool;
};
}

TEST_F(PoolTest, AReleasedTextureIsHandedOutAgainForTheSameRequest)
{
    RenderTexture* first = Get();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1 512x256");
    EXPECT_EQ(first->GetHideFlags(), 61);
    EXPECT_TRUE(first->IsCreated());
    first->SetFilterMode(kTexFilterNearest);
    pool.ReleaseTempBuffer(first);
    const int created = device->createdSurfaceCount;
    EXPECT_EQ(Get(), first);
    EXPECT_EQ(device->createdSurfaceCount, created) << "the surfaces are kept";
    EXPECT_EQ(first->GetSettings().m_FilterMode, kTexFilterBilinear) << "sampler settings are reset";
    // The first texture is in use again and has another size, so a second one is made. Its name
    // carries 2, not 3, which shows that the reuse above took no number.
    RenderTexture* other = Get(256, 256);
    EXPECT_NE(other, first);
    EXPECT_STREQ(other->GetName(), "TempBuffer 2 256x256");
}

TEST_F(PoolTest, RequestsThatDifferOnlyInMipSettingsShareTextures)
{
    RenderTexture* first = Get();
    first->SetMipMap(true);  // refused once created; what a caller may try
    pool.ReleaseTempBuffer(first);
    EXPECT_EQ(Get(), first);
}

TEST_F(PoolTest, ReturnedTexturesSurviveFifteenCollectionsAndGoOnTheSixteenth)
{
    RenderTexture* texture = Get();
    const InstanceID id = texture->GetInstanceID();
    pool.ReleaseTempBuffer(texture);
    // The argument is how many collections a returned texture may outlast: with 15 it survives
    // calls 1 to 15 and goes on call 16, while with 0 it goes on the first call.
    for (int frame = 0; frame < 15; ++frame)
        pool.GarbageCollect(15);
    EXPECT_TRUE(Exists(id));
    pool.GarbageCollect(15);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(pool.GetFreeCount(), 0u);

    RenderTexture* again = Get();
    const InstanceID againId = again->GetInstanceID();
    pool.ReleaseTempBuffer(again);
    pool.GarbageCollect(0);
    EXPECT_FALSE(Exists(againId)) << "a scene load collects every returned texture";
}

TEST_F(PoolTest, InvalidRequestsReturnNullSilently)
{
    ConsoleCapture console;
    // Three samples, a cube that is not square and a cube of size zero are each refused with null
    // and no log line.
    EXPECT_EQ(Get(512, 256, 0, 3), nullptr);
    EXPECT_EQ(Get(256, 128, TempRenderTexturePool::kFlagCube), nullptr);
    EXPECT_EQ(Get(0, 0, TempRenderTexturePool::kFlagCube), nullptr);
    EXPECT_EQ(Get(-2, 0), nullptr) << "no camera to size from";
    EXPECT_TRUE(console.Texts().empty());
    // A square cube succeeds, so it was the sizes above that were refused and not the cube flag.
    RenderTexture* cube = Get(256, 256, TempRenderTexturePool::kFlagCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), kTexDimCube);
}

TEST_F(PoolTest, ReleasingTwiceOrATextureFromElsewhereLogs)
{
    RenderTexture* texture = Get();
    pool.ReleaseTempBuffer(texture);
    ConsoleCapture console;
    pool.ReleaseTempBuffer(texture);
    EXPECT_TRUE(Logged(console, "Attempting to release RenderTexture that were not gotten as a temp buffer"));
    // The refused second release must not list the texture twice, or two later requests could
    // receive the same one.
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    pool.ReleaseTempBuffer(nullptr);
    // Still one message, so releasing null is accepted without a log line.
    EXPECT_EQ(console.Texts().size(), 1u);
}

TEST_F(PoolTest, DeferredSurfacesAreMadeWhenTheTextureIsFirstActive)
{
    RenderTexture* texture = Get(512, 256, TempRenderTexturePool::kFlagNoSurfacesNow);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsCreated());
    // Activation is what creates the surfaces here, as the test never calls Create itself.
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_TRUE(texture->IsCreated());
    RenderTexture::SetActive(nullptr);
    pool.ReleaseTempBuffer(texture);
    EXPECT_EQ(Get(512, 256, TempRenderTexturePool::kFlagNoSurfacesNow), texture);
    EXPECT_TRUE(texture->GetDiscardHint()) << "a reused texture's contents are not needed";
}

TEST_F(PoolTest, TexturesDestroyedElsewhereAreSkipped)
{
    RenderTexture* texture = Get();
    pool.ReleaseTempBuffer(texture);
    Object::DestroyAndFree(texture);
    RenderTexture* fresh = Get();
    ASSERT_NE(fresh, nullptr);
    // The name is compared and not the pointer, because a new object may land at the address just
    // freed. The number 2 shows that the destroyed entry was passed over.
    EXPECT_STREQ(fresh->GetName(), "TempBuffer 2 512x256");
}
