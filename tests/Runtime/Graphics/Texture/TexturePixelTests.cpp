/*
 * Uploads textures through the OpenGL ES device and compares what the GPU holds with what was
 * written on the CPU. MakeChecker fills a texture from the Checker formula, the test uploads it,
 * and ReadLevel fetches a level back for comparison with the same formula. The last test instead
 * checks that a blit texture leads the device to a GL texture made outside it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/Graphics/Texture/LowerResBlitTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "TestSupport/ConsoleCapture.h"
#include "TextureFixture.h"

namespace
{
// Texture uploads on the OpenGL ES device over Mesa; texels are read back through a framebuffer
// with the texture attached.
class TexturePixelTest : public MesaTextureFixture
{
protected:
    // A 6x5 checker of two colours with a full mip chain.
    Texture2D& MakeChecker()
    {
        texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(6, 5, kTexFormatRGBA32, kTextureCreateMipMaps));
        // Texels are written through the view's rows, so the loop doesn't assume how far apart the
        // rows lie.
        PixelImageView level0;
        EXPECT_TRUE(texture->GetImageView(level0, 0, 0));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
            {
                const std::array<uint8_t, 4> texel = Checker(x, y);
                std::copy(texel.begin(), texel.end(), level0.Row(y) + x * 4);
            }
        return *texture;
    }

    static std::array<uint8_t, 4> Checker(int x, int y)
    {
        // Texel (0, 0) gets the first colour and (1, 0) the second. Red, green and blue all differ
        // between the two, so a shift by one texel or a swapped channel is noticed; alpha is 255
        // in both.
        return (x + y) % 2 == 0 ? std::array<uint8_t, 4>{250, 20, 10, 255} : std::array<uint8_t, 4>{0, 60, 200, 255};
    }

    // The RGBA bytes of a level of the GPU texture behind an id.
    std::vector<uint8_t> ReadLevel(GpuTextureId id, int level, int width, int height)
    {
        // Width and height must be those of the requested level, as they size both the buffer and
        // the read.
        GlApi& api = gles->GetGlApi();
        const GLuint name = GLuint(reinterpret_cast<uintptr_t>(gles->GetNativeTexturePointer(id)));
        GLuint framebuffer = 0;
        api.glGenFramebuffers(1, &framebuffer);
        api.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
        // Four bytes a texel keep rows on GL's default pack alignment of 4, so they arrive without
        // padding, even for a level 3 texels wide.
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        api.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        api.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        api.glDeleteFramebuffers(1, &framebuffer);
        // The GL calls above went past the device, so its remembered state has to be dropped
        // before it draws or binds again.
        gles->ResetCachedState();
        return pixels;
    }

};

TEST_F(TexturePixelTest, NonPowerOfTwoCheckerReadsBackItsTexels)
{
    Texture2D& checker = MakeChecker();
    checker.UploadTexture(false);
    ASSERT_FALSE(checker.HasPaddedCopy());
    const std::vector<uint8_t> pixels = ReadLevel(checker.GetTextureID(), 0, 6, 5);
    // Rows come back in upload order, with no flip: texel (2, 1) starts at byte (1 * 6 + 2) * 4 =
    // 32.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(pixels[(y * 6 + x) * 4 + c], Checker(x, y)[c]) << x << "," << y;
}

TEST_F(TexturePixelTest, PaddedCopyHoldsTheCheckerInItsCorner)
{
    // Must be set before the upload, which is where the padded copy is decided on; the 6x5 image
    // then lands in 8x8.
    GetDeviceCapabilities().npotSupport = 1;
    Texture2D& checker = MakeChecker();
    checker.UploadTexture(false);
    ASSERT_TRUE(checker.HasPaddedCopy());
    const std::vector<uint8_t> pixels = ReadLevel(checker.GetTextureID(), 0, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(pixels[(y * 8 + x) * 4 + c], Checker(std::min(x, 5), std::min(y, 4))[c]) << x << "," << y;
}

TEST_F(TexturePixelTest, ApplyRebuildsMipsUploadsAndDropsTheCPUData)
{
    Texture2D& checker = MakeChecker();
    checker.Apply(true, true);
    EXPECT_EQ(checker.GetCPUData(), nullptr);
    // Level 1 (3x2) is the bilinear half of the checker: between the two colours.
    const std::vector<uint8_t> level1 = ReadLevel(checker.GetTextureID(), 1, 3, 2);
    // An unfiltered copy of a checker texel would have a red of 250 or 0, and both fail these
    // bounds.
    EXPECT_GT(level1[0], 20);
    EXPECT_LT(level1[0], 250);
    EXPECT_EQ(level1[3], 255);
}

TEST_F(TexturePixelTest, LowerResBlitTextureSamplesTheSurfacesNativeTexture)
{
    GlApi& api = gles->GetGlApi();
    GLuint surface = 0;
    api.glGenTextures(1, &surface);
    LowerResBlitTexture& blit = LowerResBlitTexture::Get();
    EXPECT_EQ(&blit, &LowerResBlitTexture::Get());
    EXPECT_EQ(blit.GetClassID(), Texture::kClassID);
    blit.SetSurface(320, 200, reinterpret_cast<void*>(uintptr_t(surface)));
    EXPECT_EQ(blit.GetDataWidth(), 320);
    EXPECT_FLOAT_EQ(blit.GetTexelSizeY(), 1.0f / 200.0f);
    // The leading 3 is the texture unit, which is why GL_TEXTURE3 is made active before the
    // binding is queried.
    const GfxTextureBinding binding{3, 0, blit.GetTextureID()};
    gles->SetTextures(kShaderStageFragment, 1, &binding);
    api.glActiveTexture(GL_TEXTURE3);
    GLint bound = 0;
    api.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), surface);
    // Copied out first, because the blit object is gone after the next line.
    const GpuTextureId id = blit.GetTextureID();
    DestroyObjectByInstanceID(blit.GetInstanceID());
    EXPECT_EQ(gles->GetNativeTexturePointer(id), nullptr);
    // glActiveTexture was called behind the device's back. The surface name was made by this test,
    // so the test also deletes it.
    gles->ResetCachedState();
    api.glDeleteTextures(1, &surface);
}
}
