/*
 * Clears a multisampled render texture to blue on a real OpenGL ES device and reads one pixel back
 * through the single-sample surface. The fixture destroys the texture before the base fixture
 * tears down.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TextureFixture.h"

namespace
{
class RenderTextureMesaTest : public MesaTextureFixture
{
protected:
    void TearDown() override
    {
        // TearDown also runs when set-up stopped early, so both pointers are checked. The target
        // is unbound before it is destroyed, so it is not the active one when it goes.
        if (gles != nullptr)
            RenderTexture::SetActive(nullptr);
        if (target != nullptr)
            Object::DestroyAndFree(target);
        MesaTextureFixture::TearDown();
    }

    RenderTexture& MakeTarget(int32_t size, int32_t samples)
    {
        target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        target->SetWidth(size);
        target->SetHeight(size);
        target->SetAntiAliasing(samples);
        return *target;
    }

    // Holds one texture, so MakeTarget is meant to be called once per test.
    RenderTexture* target = nullptr;
};
}

TEST_F(RenderTextureMesaTest, AMultisampledTargetResolvesWhatWasDrawnIntoIt)
{
    RenderTexture& texture = MakeTarget(8, 4);
    ASSERT_TRUE(texture.Create());
    // Any count above 1 will do, not just the 4 asked for.
    EXPECT_GT(texture.GetColorSurface()->samples, 1);
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    gles->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    // The test relies on this switch away to resolve the samples, as the bind below passes
    // kActiveSkipResolve.
    RenderTexture::SetActive(nullptr);
    // The single-sample surface holding the texture is what a later read sees.
    RenderSurfaceRef* resolved = texture.GetResolveSurface() != nullptr ? texture.GetResolveSurface() : texture.GetColorSurface();
    RenderTexture* const textures[] = {&texture};
    ASSERT_TRUE(RenderTexture::SetActiveSurfaces(1, &resolved, nullptr, textures, 0, -1, 0, RenderTexture::kActiveSkipResolve));
    uint8_t pixel[4] = {};
    PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
    ASSERT_TRUE(gles->ReadbackImage(image, 3, 3, 1, 1, 0, 0));
    EXPECT_EQ(pixel[0], 0);
    // The buffer starts as zeros, so the 255 in blue is what proves that the readback wrote
    // something.
    EXPECT_EQ(pixel[2], 255);
    EXPECT_GT(gles->GetRenderTextureMemory(), 0);
}
