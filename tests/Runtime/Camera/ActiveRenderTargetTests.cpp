/*
 * Binds render textures and the back buffer through RenderTexture::SetActive on an OpenGL ES
 * device, then asks the device what is bound, which viewport is set and what the pixels hold. The
 * fixture makes a fresh device for each test and installs it as the main one, which is where the
 * static SetActive calls end up. Textures come from MakeTexture and are freed in TearDown while
 * the device still exists. Where no ES 3.0 context can be had, the tests are skipped rather than
 * failed.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// The OpenGL ES device on Mesa as the main device, and render textures made by the test.
class ActiveRenderTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capabilities are one global object that other tests read too, so they are copied
        // before the reset and put back in TearDown.
        m_SavedCaps = GetDeviceCapabilities();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        m_Device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        if (!m_Device->Init(kGlContextLevelES30))
        {
            QUORL_DELETE(m_Device, kMemGfxDevice);
            // gtest runs TearDown even after a skip in SetUp, and there a null device means there
            // is nothing to unbind or destroy.
            m_Device = nullptr;
            GTEST_SKIP() << "no OpenGL ES context";
        }
        SetMainGfxDevice(m_Device);
    }
    void TearDown() override
    {
        // The back buffer is bound first, so that no texture is still active when it is destroyed;
        // releasing an active one logs a message and rebinds.
        if (m_Device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (RenderTexture* texture : m_Textures)
            Object::DestroyAndFree(texture);
        if (m_Device != nullptr)
            DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Sets the size and mip flag only. The surfaces come later, from Create or the first
    // SetActive, so settings must be made before either. The fixture keeps the texture and frees
    // it in TearDown.
    RenderTexture& MakeTexture(int width, int height, bool mipMap = false)
    {
        RenderTexture& texture = cameratest::Produce<RenderTexture>();
        texture.SetWidth(width);
        texture.SetHeight(height);
        texture.SetMipMap(mipMap);
        m_Textures.push_back(&texture);
        return texture;
    }

    const RenderSurfaceRef& BackBuffer() const { return *m_Device->GetBackBufferColorSurface(); }

    DeviceCapabilities m_SavedCaps;
    GfxDeviceGLES* m_Device = nullptr;
    std::vector<RenderTexture*> m_Textures;
};
}

TEST_F(ActiveRenderTargetTest, NullBindsTheBackBufferAtMipZeroOverTheWholeScreen)
{
    // Mip 3 is passed on purpose: with a null texture it must not shrink the viewport, which stays
    // as large as the back buffer.
    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 3, -1, 0, 0));
    EXPECT_TRUE(m_Device->GetActiveRenderColorSurface(0)->isBackBuffer);
    EXPECT_EQ(RenderTexture::GetActive(0), nullptr);
    const GfxRectInt viewport = m_Device->GetViewport();
    EXPECT_EQ(viewport.x, 0);
    EXPECT_EQ(viewport.width, BackBuffer().width);
    EXPECT_EQ(viewport.height, BackBuffer().height);
    EXPECT_FALSE(m_Device->GetInvertProjectionMatrix()) << "no flip on the back buffer";
}

TEST_F(ActiveRenderTargetTest, AMipBeyondTheChainIsClampedAndTheViewportFollowsIt)
{
    RenderTexture& texture = MakeTexture(256, 64, true);
    // A chain that starts 256 wide has the levels 0 to 8 (256, 128, down to 1), so level 9 is
    // clamped to 8 and the width is 256 >> 8 = 1. The binding also creates the texture, which the
    // next line checks.
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 9));
    ASSERT_TRUE(texture.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(0), &texture);
    const GfxRectInt viewport = m_Device->GetViewport();
    EXPECT_EQ(viewport.width, 1) << "mip 8 of 256";
    EXPECT_EQ(viewport.height, 0) << "mip 8 of 64";

    RenderTexture& plain = MakeTexture(32, 16);
    RenderTexture::SetActive(&plain, 3);
    EXPECT_EQ(m_Device->GetViewport().width, 32) << "a texture without mips ignores the level";
}

TEST_F(ActiveRenderTargetTest, AOneShotLoadActionServesOneBinding)
{
    RenderTexture& texture = MakeTexture(16, 16);
    // Created explicitly, because the color surface must exist before its flags can be set by
    // hand. The binding below then uses both flags up and leaves them at 0.
    ASSERT_TRUE(texture.Create());
    texture.GetColorSurface()->loadAction = 1;
    texture.GetColorSurface()->storeDiscard = 1;
    RenderTexture::SetActive(&texture);
    EXPECT_EQ(texture.GetColorSurface()->loadAction, 0);
    EXPECT_EQ(texture.GetColorSurface()->storeDiscard, 0);
}

TEST_F(ActiveRenderTargetTest, ARenderTextureClearedThroughTheGateReadsBackItsColour)
{
    RenderTexture& texture = MakeTexture(8, 8);
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    m_Device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0);
    RenderTexture::SetActive(nullptr);
    // Red goes to the back buffer between the green clear and the readback. If either clear or the
    // readback hit the wrong target, the pixel would come back red (255, 0) instead of green (0,
    // 255).
    m_Device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    RenderTexture::SetActive(&texture);
    uint8_t pixel[4] = {};
    PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
    ASSERT_TRUE(m_Device->ReadbackImage(image, 4, 4, 1, 1, 0, 0));
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(ActiveRenderTargetTest, ReleasingTheActiveTextureRebindsTheBackBufferWithTheMessage)
{
    RenderTexture& texture = MakeTexture(8, 8);
    RenderTexture::SetActive(&texture);
    std::string logged;
    {
        ConsoleCapture console;
        // Released while still bound, which is the case under test. The capture lives only in this
        // block, and the texts are joined because the message is looked for as a substring.
        texture.Release();
        for (const std::string& text : console.Texts())
            logged += text;
    }
    EXPECT_NE(logged.find("Releasing render texture that is set to be RenderTexture.active!"), std::string::npos);
    EXPECT_TRUE(m_Device->GetActiveRenderColorSurface(0)->isBackBuffer);
    EXPECT_FALSE(texture.IsCreated());
}
