#include <gtest/gtest.h>

#include <thread>

#include "MetalTestDevice.h"
#include "Platform/Metal/CAMetalLayer.h"

namespace
{
MTLRef<CAMetalLayer> MakeMetalLayer(MTLDevice* device, uint64_t width, uint64_t height)
{
    MTLRef<CAMetalLayer> layer = MTLRef<CAMetalLayer>::Adopt(new CAMetalLayer);
    layer->setDevice(device);
    layer->setDrawableSize(width, height);
    return layer;
}
}

// The layer hands out its drawables in turn, textures of its size and pixel format; a new size or
// format makes new textures, and without a device or a size there is no drawable.
TEST_F(MetalLayerTest, DrawablesFollowTheLayersSizeAndFormatInTurn)
{
    MTLRef<CAMetalLayer> layer = MakeMetalLayer(device.get(), 16, 8);
    std::vector<MTLTexture*> seen;
    for (size_t i = 0; i < CAMetalLayer::kDrawableCount + 1; ++i)
    {
        CAMetalDrawable* drawable = layer->nextDrawable();
        ASSERT_NE(drawable, nullptr);
        EXPECT_EQ(drawable->layer(), layer.get());
        EXPECT_EQ(drawable->texture()->width(), 16u);
        EXPECT_EQ(drawable->texture()->height(), 8u);
        EXPECT_EQ(drawable->texture()->pixelFormat(), MTLPixelFormatBGRA8Unorm);
        seen.push_back(drawable->texture());
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_EQ(seen[0], seen[CAMetalLayer::kDrawableCount]);

    layer->setPixelFormat(MTLPixelFormatBGRA8Unorm_sRGB);
    layer->setDrawableSize(4, 4);
    MTLTexture* resized = layer->nextDrawable()->texture();
    EXPECT_EQ(resized->pixelFormat(), MTLPixelFormatBGRA8Unorm_sRGB);
    EXPECT_EQ(resized->width(), 4u);

    layer->setDrawableSize(0, 4);
    EXPECT_EQ(layer->nextDrawable(), nullptr);
    MTLRef<CAMetalLayer> noDevice = MakeMetalLayer(nullptr, 4, 4);
    EXPECT_EQ(noDevice->nextDrawable(), nullptr);
}

// A drawable presented on a command buffer is shown at the commit: without a window the layer
// keeps it as its presented texture, whose pixels read back what the frame drew.
TEST_F(MetalLayerTest, PresentedDrawableIsShownAtCommitAndStaysReadable)
{
    MTLRef<CAMetalLayer> layer = MakeMetalLayer(device.get(), 4, 4);
    layer->setPixelFormat(MTLPixelFormatRGBA8Unorm);
    CAMetalDrawable* drawable = layer->nextDrawable();
    MTLCommandBuffer* commands = queue->commandBuffer();
    MTLRef<MTLRenderPassDescriptor> pass = Pass(drawable->texture(), MTLLoadActionClear, MTLClearColor{0, 1, 0, 1});
    commands->renderCommandEncoderWithDescriptor(pass.get())->endEncoding();
    commands->presentDrawable(drawable);
    EXPECT_EQ(layer->PresentedTexture(), nullptr);
    commands->commit();
    EXPECT_EQ(layer->PresentedTexture(), drawable->texture());
    EXPECT_EQ(layer->PresentedCount(), 1);
    EXPECT_EQ(drawable->PresentedCount(), 1);
    commands->waitUntilCompleted();
    EXPECT_EQ(PixelAt(ReadRGBA8(layer->PresentedTexture()), 4, 3, 3), (std::vector<uint8_t>{0, 255, 0, 255}));
}

// A thread the device's context is not current on (the shell's, while a render thread drives the
// device) still makes textures, which the device then renders into and reads.
TEST_F(MetalLayerTest, TexturesMadeOnAnotherThreadServeTheDevice)
{
    MTLRef<MTLTexture> texture;
    std::thread maker([&] {
        ASSERT_FALSE(device->IsCurrentOnThisThread());
        texture = MakeTexture(MTLPixelFormatRGBA8Unorm, 2, 2);
    });
    maker.join();
    ASSERT_TRUE(texture);
    EXPECT_TRUE(device->IsCurrentOnThisThread());
    MTLCommandBuffer* commands = queue->commandBuffer();
    MTLRef<MTLRenderPassDescriptor> pass = Pass(texture.get(), MTLLoadActionClear, MTLClearColor{1, 0, 0, 1});
    commands->renderCommandEncoderWithDescriptor(pass.get())->endEncoding();
    CommitAndWait(commands);
    EXPECT_EQ(PixelAt(ReadRGBA8(texture.get()), 2, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
}
