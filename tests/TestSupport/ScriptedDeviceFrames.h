/*
 * Drives a device through two frames of the same calls and returns the 32 by 16 RGBA pixels of an
 * off-screen target, so that devices or runs can be compared. Each frame makes its own resources,
 * deletes them before it ends and waits on a fence before the next begins. Both frames read back
 * into one array, so the result shows the second.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/TextureFormat.h"

// Frames that touch buffers, a large texture upload, render targets, clears, scissors, dynamic
// geometry, a fence and a present; the render target's pixels read back at the end.
inline std::vector<uint8_t> RunScriptedFrames(GfxDevice& device)
{
    std::vector<uint8_t> pixels(32 * 16 * 4, 0);
    for (int frame = 0; frame < 2; ++frame)
    {
        device.BeginFrame();
        GfxBuffer* buffer = device.CreateVertexBuffer();
        const std::vector<uint8_t> vertices(256, uint8_t(frame + 1));
        device.UpdateBuffer(buffer, 0, 0, uint32_t(vertices.size()), vertices.data(), 0);

        const GpuTextureId texture = device.CreateTextureId();
        // 1024 x 1280 x 4 is 5,242,880 bytes; the fill changes from 0x40 to 0x41 between frames.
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
        // Limits the second clear to an 8 by 6 rectangle that moves from x 4 to x 5, leaving red
        // around it.
        device.SetScissorRect(GfxRectInt { 4 + frame, 2, 8, 6 });
        device.Clear(kGfxClearColor, ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
        device.DisableScissor();

        DynamicVBOChunkHandle chunk;
        if (device.GetDynamicVBO().BeginChunk(16, 4, 6, kPrimitiveTriangles, chunk))
        {
            // 64 bytes are the 4 vertices of 16 bytes asked for above.
            std::fill_n(static_cast<uint8_t*>(chunk.vertexData), 64, uint8_t(7));
            // Gives 0, 1, 2, 3, 0, 1, all within the four vertices.
            for (uint16_t i = 0; i < 6; ++i)
                chunk.indexData[i] = uint16_t(i % 4);
            device.GetDynamicVBO().EndChunk(chunk, 4, 6);
        }

        // Wraps the result array without owning it, in rows of 128 bytes.
        PixelImageView image(32, 16, 32 * 4, kTexFormatRGBA32, pixels.data());
        EXPECT_TRUE(device.ReadbackImage(image, 0, 0, 32, 16, 0, 0));
        // Binds the back buffer first, so the surfaces destroyed next are no longer the current
        // targets.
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

