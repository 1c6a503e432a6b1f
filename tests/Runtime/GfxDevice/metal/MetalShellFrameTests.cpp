#include <gtest/gtest.h>

#include "MetalDeviceFixture.h"
#include "Platform/Metal/CAMetalLayer.h"
#include "Platform/Metal/MetalShellBridge.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/GfxDevice/metal/MetalShellSurfaces.h"

namespace
{
using ShellFrameRgba = std::vector<uint8_t>;
const ColorRGBAf kShellFrameRed(1, 0, 0, 1);

// A shell of one display without a window: its layer's drawable is taken at every frame start and
// wrapped in the display's colour surface, and presented on the device's command buffer.
struct MetalTestDisplay
{
    MTLRef<CAMetalLayer> layer;
    MTLRef<CAMetalDrawable> drawable;
    RenderSurfaceRef* color = nullptr;
    RenderSurfaceRef* depth = nullptr;
    MetalSurfaceDesc desc;
};
MetalTestDisplay* s_MetalTestDisplay = nullptr;

void BeginMetalTestFrame()
{
    MetalTestDisplay& display = *s_MetalTestDisplay;
    display.drawable = display.layer->nextDrawable();
    MTLTexture* texture = display.drawable->texture();
    const GpuTextureId id = MetalRegisterTextureForSurface(&display.color->textureId, texture);
    MetalInitRenderSurface(display.color, true, kTexDim2D, id, texture->pixelFormat(), 0, display.desc);
}

const MetalShellBridge kMetalTestShell{
    [](int*, int*) -> MTLDevice* { return nullptr; },
    []() -> MTLCommandQueue* { return nullptr; },
    &BeginMetalTestFrame,
    [] { s_MetalTestDisplay->drawable.Reset(); },
    [] { MetalGetCurrentCommandBuffer()->presentDrawable(s_MetalTestDisplay->drawable.get()); },
    []() { return s_MetalTestDisplay->color; },
    []() { return s_MetalTestDisplay->depth; },
};

ShellFrameRgba ReadMetalTexturePixel(MTLTexture* texture, uint64_t x, uint64_t y)
{
    ShellFrameRgba pixel(4);
    texture->getBytes(pixel.data(), 4, MTLRegionMake2D(x, y, 1, 1), 0);
    return pixel;
}
}

// The device as the main device, rendering into the test display through the shell bridge.
class MetalShellFrameTest : public MetalDeviceTest
{
protected:
    void SetUp() override
    {
        MetalDeviceTest::SetUp();
        MTLPushAutoreleasePool();
        SetMainGfxDevice(device);
        display.layer = MTLRef<CAMetalLayer>::Adopt(new CAMetalLayer);
        display.layer->setDevice(device->GetMetalDevice());
        display.layer->setPixelFormat(MTLPixelFormatRGBA8Unorm);
        display.layer->setDrawableSize(kWidth, kHeight);
        display.desc = MetalSurfaceDesc{kWidth, kHeight, 1, 1, true};
        display.color = MetalInitRenderSurface(nullptr, true, kTexDim2D, 0, MTLPixelFormatInvalid, kSurfaceCreateNoStorage, display.desc);
        display.depth = MetalCreateEmptyDepthSurface(false, display.desc);
        s_MetalTestDisplay = &display;
        InstallMetalShellBridge(&kMetalTestShell);
        MetalStartFrameOnBackBuffer(display.color, display.depth);
    }
    void TearDown() override
    {
        InstallMetalShellBridge(nullptr);
        s_MetalTestDisplay = nullptr;
        device->DestroyRenderSurface(&display.color);
        device->DestroyRenderSurface(&display.depth);
        display = MetalTestDisplay{};
        SetMainGfxDevice(nullptr);
        MTLPopAutoreleasePool();
        MetalDeviceTest::TearDown();
    }

    MetalTestDisplay display;
};

// Every frame renders into the drawable the display took at its start and shows it at the commit;
// the back buffer is the display's surface, and the next frame has a drawable of its own.
TEST_F(MetalShellFrameTest, FramesRenderIntoTheDisplaysDrawableAndPresentIt)
{
    std::vector<MTLTexture*> presented;
    for (const ColorRGBAf& color : {kShellFrameRed, ColorRGBAf(0, 1, 0, 1)})
    {
        device->BeginFrame();
        ASSERT_TRUE(display.drawable);
        EXPECT_EQ(static_cast<RenderSurfaceMetal*>(device->GetBackBufferColorSurface())->texture.get(), display.drawable->texture());
        device->Clear(kGfxClearAll, color, 1.0f, 0);
        device->EndFrame();
        device->PresentToScreen();
        EXPECT_FALSE(display.drawable) << "the frame's end drops the drawable";
        presented.push_back(display.layer->PresentedTexture());
        EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsChosen);
        EXPECT_NE(device->CurrentCommandBuffer(), nullptr);
    }
    device->Finish();
    EXPECT_EQ(display.layer->PresentedCount(), 2);
    ASSERT_NE(presented[0], presented[1]);
    EXPECT_EQ(ReadMetalTexturePixel(presented[0], 3, 3), (ShellFrameRgba {255, 0, 0, 255}));
    EXPECT_EQ(ReadMetalTexturePixel(presented[1], kWidth - 1, kHeight - 1), (ShellFrameRgba {0, 255, 0, 255}));
}

// A frame the shell starts on its back buffer while a pass is open (the start's shader warm-up
// drew, then the view made its surface again) ends that pass: its encoder is ended and let go,
// not left open in the command buffer, and the frame's first clear opens a pass of its own.
TEST_F(MetalShellFrameTest, AFrameStartedWhileAPassIsOpenEndsThatPass)
{
    device->BeginFrame();
    device->Clear(kGfxClearAll, kShellFrameRed, 1.0f, 0);
    ASSERT_EQ(device->GetPassState(), GfxDeviceMetal::kPassOpen);
    MTLRef<MTLRenderCommandEncoder> open(device->CurrentEncoder());
    MetalStartFrameOnBackBuffer(display.color, display.depth);
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsChosen);
    EXPECT_EQ(device->CurrentEncoder(), nullptr) << "the open pass ended";
    device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    EXPECT_NE(device->CurrentEncoder(), open.get());
    device->EndFrame();
    device->PresentToScreen();
}

// The final blit scales an off-screen target over the whole target surface, top row to top row.
TEST_F(MetalShellFrameTest, FinalBlitScalesTheTargetOverTheDrawable)
{
    MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
    descriptor->width = 8;
    descriptor->height = 4;
    MTLRef<MTLTexture> target = MTLRef<MTLTexture>::Adopt(device->GetMetalDevice()->newTextureWithDescriptor(descriptor.get()));
    std::vector<uint8_t> pixels(8 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        const bool top = i < pixels.size() / 2;
        pixels[i] = top ? 255 : 0;
        pixels[i + 2] = top ? 0 : 255;
        pixels[i + 3] = 255;
    }
    target->replaceRegion(MTLRegionMake2D(0, 0, 8, 4), 0, pixels.data(), 8 * 4);
    const GpuTextureId targetId = MetalRegisterTextureForSurface(nullptr, target.get());
    ASSERT_NE(targetId, 0);

    device->BeginFrame();
    RenderTargetSetup setup;
    setup.color[0] = display.color;
    setup.colorCount = 1;
    device->SetRenderTargetsImmediate(setup);
    ASSERT_TRUE(MetalPrepareFinalBlit(device, display.color));
    MetalDrawFinalBlit(device, targetId);
    device->EndCurrentPass();
    MTLTexture* drawable = display.drawable->texture();
    device->EndFrame();
    device->PresentToScreen();
    device->Finish();
    EXPECT_EQ(ReadMetalTexturePixel(drawable, 10, 2), (ShellFrameRgba {255, 0, 0, 255}));
    EXPECT_EQ(ReadMetalTexturePixel(drawable, 50, kHeight - 3), (ShellFrameRgba {0, 0, 255, 255}));
    device->UnregisterNativeTexture(targetId);
}
