#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/Graphics/Image/PixelImageView.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// The OpenGL ES 3 device on the headless Mesa context, as the worker makes it.
GfxDevice* CreateMesaDevice(GfxRendererKind)
{
    GetDeviceCapabilities().Reset();
    GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
    if (device->Init(kGlContextLevelES30))
        return device;
    QUORL_DELETE(device, kMemGfxDevice);
    return nullptr;
}

// Frames that touch buffers, a large texture upload, render targets, clears, scissors, dynamic
// geometry, a fence and a present; the render target's pixels read back at the end.
std::vector<uint8_t> RunScriptedFrames(GfxDevice& device)
{
    std::vector<uint8_t> pixels(32 * 16 * 4, 0);
    for (int frame = 0; frame < 2; ++frame)
    {
        device.BeginFrame();
        GfxBuffer* buffer = device.CreateVertexBuffer();
        const std::vector<uint8_t> vertices(256, uint8_t(frame + 1));
        device.UpdateBuffer(buffer, 0, 0, uint32_t(vertices.size()), vertices.data(), 0);

        const GpuTextureId texture = device.CreateTextureId();
        const std::vector<uint8_t> texels(1024 * 1280 * 4, uint8_t(0x40 + frame));
        device.UploadTexture2D(texture, kTexDim2D, texels.data(), texels.size(), 1024, 1280, kTexFormatRGBA32, 1, 0, 0);

        RenderSurfaceRef* color = device.CreateRenderColorSurface(device.CreateTextureId(), 32, 16, 1, 1, kTexDim2D, 0, 0);
        RenderSurfaceRef* depth = device.CreateRenderDepthSurface(0, 32, 16, 1, kTexDim2D, 2, 0);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.colorCount = 1;
        setup.depth = depth;
        device.SetRenderTargets(setup);
        device.SetViewport(GfxRectInt { 0, 0, 32, 16 });
        device.Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        device.SetScissorRect(GfxRectInt { 4 + frame, 2, 8, 6 });
        device.Clear(kGfxClearColor, ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
        device.DisableScissor();

        DynamicVBOChunkHandle chunk;
        if (device.GetDynamicVBO().BeginChunk(16, 4, 6, kPrimitiveTriangles, chunk))
        {
            std::fill_n(static_cast<uint8_t*>(chunk.vertexData), 64, uint8_t(7));
            for (uint16_t i = 0; i < 6; ++i)
                chunk.indexData[i] = uint16_t(i % 4);
            device.GetDynamicVBO().EndChunk(chunk, 4, 6);
        }

        PixelImageView image(32, 16, 32 * 4, kTexFormatRGBA32, pixels.data());
        EXPECT_TRUE(device.ReadbackImage(image, 0, 0, 32, 16, 0, 0));
        device.SetRenderTargets(RenderTargetSetup { { device.GetBackBufferColorSurface() }, device.GetBackBufferDepthSurface(), 1 });
        device.DestroyRenderSurface(&color);
        device.DestroyRenderSurface(&depth);
        device.DeleteTexture(texture);
        device.DeleteBuffer(buffer);
        device.EndFrame();
        device.PresentDeviceFrame();
        device.WaitOnCPUFence(device.InsertCPUFence());
    }
    return pixels;
}

std::vector<uint8_t> RunThroughClient(bool threaded)
{
    ConsoleCapture quiet;
    GfxDevice* client = CreateGfxDeviceWithClient(kGfxRendererOpenGLES3x, threaded ? kGfxCreateThreaded : 0u,
                                                  &CreateMesaDevice);
    EXPECT_NE(client, nullptr);
    if (client == nullptr)
        return {};
    std::vector<uint8_t> pixels = RunScriptedFrames(*client);
    QUORL_DELETE(client, kMemGfxDevice);
    return pixels;
}
}

TEST(GfxDeviceClientMesa, DirectNonThreadedAndThreadedRunsReadBackTheSameBytes)
{
    std::vector<uint8_t> direct;
    {
        ConsoleCapture quiet;
        GfxDevice* device = CreateMesaDevice(kGfxRendererOpenGLES3x);
        ASSERT_NE(device, nullptr);
        direct = RunScriptedFrames(*device);
        QUORL_DELETE(device, kMemGfxDevice);
    }
    EXPECT_EQ(direct[0], 255) << "the red clear reached the target";
    EXPECT_EQ(RunThroughClient(false), direct);
    EXPECT_EQ(RunThroughClient(true), direct);
}

TEST(GfxDeviceClientMesa, OpenGLESStaysDirectInTheProduct)
{
    EXPECT_FALSE(RendererKindAllowsClient(kGfxRendererOpenGLES3x));
    EXPECT_FALSE(RendererKindAllowsClient(kGfxRendererOpenGLES20));
    EXPECT_TRUE(RendererKindAllowsClient(kGfxRendererMetal));
}
