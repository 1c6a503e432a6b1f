/*
 * Gives the Metal tests a device and queue, and short ways to make textures, pipelines and passes
 * and to read results back as bytes. Helpers that create an object return an MTLRef that has
 * adopted its first reference, so callers never release by hand. A typical test gets a pass from
 * Pass, encodes it on a command buffer of queue, calls CommitAndWait, then checks the bytes of
 * ReadRGBA8 with PixelAt.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Metal/MTLBlitCommandEncoder.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLLibrary.h"
#include "Platform/Metal/MTLRenderCommandEncoder.h"
#include "Platform/Metal/MTLRenderPipelineState.h"
#include "Platform/Metal/MTLResources.h"

// A device, its queue and an autorelease pool around each test; helpers that make textures,
// draw and read pixels back.
class MetalLayerTest : public ::testing::Test
{
protected:
    // The pool comes first so that it also catches what is autoreleased while the device is made.
    // If the assertion fails, the test body is skipped but TearDown still runs, with queue empty.
    void SetUp() override
    {
        MTLPushAutoreleasePool();
        device = MTLRef<MTLDevice>::Adopt(MTLCreateSystemDefaultDevice());
        ASSERT_TRUE(device) << "no OpenGL ES 3.2 context";
        queue = MTLRef<MTLCommandQueue>::Adopt(device->newCommandQueue());
    }
    // The pool drains while the device is still held, so objects it releases go before their
    // device does.
    void TearDown() override
    {
        queue.Reset();
        MTLPopAutoreleasePool();
        device.Reset();
    }

    // type and samples are independent here: a multisampled texture needs both passed.
    MTLRef<MTLTexture> MakeTexture(MTLPixelFormat format, uint64_t width, uint64_t height,
                                   MTLTextureType type = MTLTextureType2D, uint64_t samples = 1)
    {
        MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
        descriptor->pixelFormat = format;
        descriptor->width = width;
        descriptor->height = height;
        descriptor->textureType = type;
        descriptor->sampleCount = samples;
        return MTLRef<MTLTexture>::Adopt(device->newTextureWithDescriptor(descriptor.get()));
    }

    // Rows are packed without padding at 4 bytes a pixel, so the texture must have a 4-byte
    // format: 2 by 2 gives 16 bytes in rows of 8. Work that draws into it has to be finished
    // first.
    std::vector<uint8_t> ReadRGBA8(MTLTexture* texture)
    {
        std::vector<uint8_t> pixels(texture->width() * texture->height() * 4);
        texture->getBytes(pixels.data(), texture->width() * 4, MTLRegionMake2D(0, 0, texture->width(), texture->height()), 0);
        return pixels;
    }

    // Pixel (3, 3) of a 4-wide image starts at (3 * 4 + 3) * 4 = 60. Nothing checks the range, so
    // x must be below width and y below the height.
    static std::vector<uint8_t> PixelAt(const std::vector<uint8_t>& pixels, uint64_t width, uint64_t x, uint64_t y)
    {
        const size_t at = (y * width + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    MTLRef<MTLFunction> Function(MTLLibrary* library, const char* name)
    {
        return MTLRef<MTLFunction>::Adopt(library->newFunctionWithName(name));
    }

    // A pipeline of the two functions of a library, with float2 positions at attribute 0 from
    // buffer 1 (stride 8).
    MTLRef<MTLRenderPipelineState> MakePipeline(const std::string& source, MTLPixelFormat color,
                                                MTLPixelFormat depth = MTLPixelFormatInvalid, uint64_t samples = 1)
    {
        MTLError* error = nullptr;
        MTLRef<MTLLibrary> library = MTLRef<MTLLibrary>::Adopt(device->newLibraryWithSource(source, nullptr, &error));
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with
        // a result; the caller gets an empty reference instead.
        EXPECT_TRUE(library) << (error != nullptr ? error->localizedFailureReason() : "");
        if (!library)
            return {};
        MTLRef<MTLRenderPipelineDescriptor> descriptor = MTLRef<MTLRenderPipelineDescriptor>::Adopt(new MTLRenderPipelineDescriptor);
        descriptor->vertexFunction = Function(library.get(), "vertexMain");
        descriptor->fragmentFunction = Function(library.get(), "fragmentMain");
        descriptor->colorAttachments[0].pixelFormat = color;
        descriptor->depthAttachmentPixelFormat = depth;
        descriptor->sampleCount = samples;
        descriptor->vertexDescriptor = MTLRef<MTLVertexDescriptor>::Adopt(new MTLVertexDescriptor);
        descriptor->vertexDescriptor->attributes[0] = {MTLVertexFormatFloat2, 0, 1};
        // The index into layouts must equal the buffer index in the attribute above, or the
        // attribute has no stride.
        descriptor->vertexDescriptor->layouts[1] = {8, MTLVertexStepFunctionPerVertex, 1};
        MTLRef<MTLRenderPipelineState> pipeline =
            MTLRef<MTLRenderPipelineState>::Adopt(device->newRenderPipelineStateWithDescriptor(descriptor.get(), &error));
        EXPECT_TRUE(pipeline) << (error != nullptr ? error->localizedFailureReason() : "");
        return pipeline;
    }

    // Takes x, y pairs: a triangle is six floats, 24 bytes, three strides of MakePipeline's
    // layout.
    MTLRef<MTLBuffer> Positions(const std::vector<float>& xy)
    {
        return MTLRef<MTLBuffer>::Adopt(device->newBufferWithBytes(xy.data(), xy.size() * sizeof(float), MTLResourceStorageModeShared));
    }

    MTLRef<MTLRenderPassDescriptor> Pass(MTLTexture* color, MTLLoadAction load, MTLClearColor clear = {})
    {
        MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor);
        pass->colorAttachments[0].texture = color;
        pass->colorAttachments[0].loadAction = load;
        pass->colorAttachments[0].clearColor = clear;
        // Storing keeps the drawn pixels in the texture after the pass, so that they can be read
        // back.
        pass->colorAttachments[0].storeAction = MTLStoreActionStore;
        return pass;
    }

    void CommitAndWait(MTLCommandBuffer* buffer)
    {
        buffer->commit();
        buffer->waitUntilCompleted();
    }

    MTLRef<MTLDevice> device;
    MTLRef<MTLCommandQueue> queue;
};

// A solid-colour library: positions in, the colour of the fragment stage's buffer 0 out.
inline const char* MetalSolidColorLibrary()
{
    return "#pragma function vertexMain vertex\n"
           "#version 300 es\n"
           "layout(location = 0) in vec2 in_pos;\n"
           "void main() { gl_Position = vec4(in_pos, 0.5, 1.0); }\n"
           "#pragma function fragmentMain fragment\n"
           "#version 300 es\n"
           "precision mediump float;\n"
           "layout(std140) uniform FragmentBuffer0 { vec4 color; };\n"
           "layout(location = 0) out vec4 out_color;\n"
           "void main() { out_color = color; }\n";
}
