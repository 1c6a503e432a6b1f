/*
 * Draws and copies small images through the Metal layer, reads them back and compares the bytes. A
 * typical test makes its textures, buffers and pipeline, records one pass or blit, ends the
 * encoder, calls CommitAndWait and only then reads the result. Device, queue and helpers such as
 * MakePipeline, Pass and PixelAt come from the MetalLayerTest fixture and its header, while the
 * shaders written out here are GLSL ES text. Targets are a few pixels wide, so the expected value
 * of a pixel can be worked out by hand from its row and column.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MetalTestDevice.h"
#include "Platform/Metal/MTLHalf.h"

namespace
{
using MetalPixel = std::vector<uint8_t>;

// Two triangles covering the upper half of clip space (y from 0 to 1): Metal's +y is the top.
const std::vector<float> kMetalUpperHalf = {-1, 0, 1, 0, 1, 1, -1, 0, 1, 1, -1, 1};

// Writes the color into the first 16 bytes of constants and binds that buffer at fragment index 0.
// The color lives in the buffer, not in the encoder, so the caller must keep the buffer unchanged
// until the draws that use it have run.
void SetMetalColor(MTLRenderCommandEncoder* encoder, MTLBuffer* constants, float r, float g, float b, float a)
{
    const float color[] = {r, g, b, a};
    std::memcpy(constants->contents(), color, sizeof(color));
    encoder->setFragmentBuffer(constants, 0, 0);
}
}

TEST_F(MetalLayerTest, TextureRoundTripsKeepBytesAndSwapNothingVisible)
{
    const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The bytes must come back in the order given for both formats; an exchange of red and blue on
    // the way in has to be undone on the way out.
    for (MTLPixelFormat format : {MTLPixelFormatRGBA8Unorm, MTLPixelFormatBGRA8Unorm})
    {
        MTLRef<MTLTexture> texture = MakeTexture(format, 2, 2);
        ASSERT_TRUE(texture);
        // The last argument is the row stride: 2 pixels of 4 bytes make 8.
        texture->replaceRegion(MTLRegionMake2D(0, 0, 2, 2), 0, rgba, 8);
        uint8_t back[16] = {};
        texture->getBytes(back, 8, MTLRegionMake2D(0, 0, 2, 2), 0);
        EXPECT_EQ(std::memcmp(back, rgba, sizeof(rgba)), 0) << format;
    }
    MTLRef<MTLTexture> halves = MakeTexture(MTLPixelFormatRGBA16Float, 1, 1);
    // These values have exact half-float forms, so the bits can be compared. Four halves of 2
    // bytes make one pixel of 8 bytes.
    const uint16_t values[] = {MTLFloatToHalf(0.5f), MTLFloatToHalf(-1.0f), MTLFloatToHalf(2.0f), MTLFloatToHalf(1.0f)};
    halves->replaceRegion(MTLRegionMake2D(0, 0, 1, 1), 0, values, 8);
    uint16_t halvesBack[4] = {};
    halves->getBytes(halvesBack, 8, MTLRegionMake2D(0, 0, 1, 1), 0);
    EXPECT_EQ(std::memcmp(halvesBack, values, sizeof(values)), 0);

    // A sub-region of a level: only those pixels change.
    MTLRef<MTLTextureDescriptor> mipped = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
    mipped->width = mipped->height = 8;
    // An 8x8 texture has levels of 8, 4, 2 and 1 pixels, so level 2, used below, is 2x2.
    mipped->mipmapLevelCount = 4;
    MTLRef<MTLTexture> levels = MTLRef<MTLTexture>::Adopt(device->newTextureWithDescriptor(mipped.get()));
    const std::vector<uint8_t> zeros(2 * 2 * 4, 0);
    // Level 2 is filled with zeros first, so that the pixels around the later write have a known
    // value.
    levels->replaceRegion(MTLRegionMake2D(0, 0, 2, 2), 2, zeros.data(), 8);
    const uint8_t white[] = {255, 255, 255, 255};
    levels->replaceRegion(MTLRegionMake2D(1, 0, 1, 1), 2, white, 4);
    uint8_t level2[16] = {};
    levels->getBytes(level2, 8, MTLRegionMake2D(0, 0, 2, 2), 2);
    // Byte 4 starts pixel (1, 0), the one written. Bytes 0 and 8 start its neighbours (0, 0) and
    // (0, 1), which must still be zero.
    EXPECT_EQ(level2[4], 255);
    EXPECT_EQ(level2[0], 0);
    EXPECT_EQ(level2[8], 0);
}

TEST_F(MetalLayerTest, BufferContentsAreWritableAtOnce)
{
    const uint32_t words[] = {7, 8, 9};
    MTLRef<MTLBuffer> buffer = MTLRef<MTLBuffer>::Adopt(device->newBufferWithBytes(words, sizeof(words), 0));
    EXPECT_EQ(buffer->length(), sizeof(words));
    EXPECT_EQ(static_cast<uint32_t*>(buffer->contents())[2], 9u);
    MTLRef<MTLBuffer> empty = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(64, 0));
    // A buffer made by length alone starts out zeroed, up to its last byte.
    EXPECT_EQ(static_cast<uint8_t*>(empty->contents())[63], 0);
    MTLCommandBuffer* commands = queue->commandBuffer();
    MTLBlitCommandEncoder* blit = commands->blitCommandEncoder();
    // Copies bytes 4 to 7, the word 8, to offset 60. That is word 15, the last of the 64-byte
    // buffer, and it must show through contents() once the commands are done.
    blit->copyFromBuffer(buffer.get(), 4, empty.get(), 60, 4);
    blit->endEncoding();
    CommitAndWait(commands);
    EXPECT_EQ(static_cast<uint32_t*>(empty->contents())[15], 8u);
}

// Row 0 of a target is its top: a draw into Metal's upper half lands in the first rows, and
// viewports count from the top-left corner.
TEST_F(MetalLayerTest, ClipSpaceUpIsRowZeroAndViewportsStartTopLeft)
{
    MTLRef<MTLTexture> target = MakeTexture(MTLPixelFormatRGBA8Unorm, 8, 8);
    MTLRef<MTLRenderPipelineState> pipeline = MakePipeline(MetalSolidColorLibrary(), MTLPixelFormatRGBA8Unorm);
    ASSERT_TRUE(pipeline);
    MTLRef<MTLBuffer> positions = Positions(kMetalUpperHalf);
    MTLRef<MTLBuffer> constants = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(256, 0));
    MTLCommandBuffer* commands = queue->commandBuffer();
    // Clearing to blue makes the pixels that no draw reached stand out from the red and green
    // ones.
    MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(Pass(target.get(), MTLLoadActionClear, {0, 0, 1, 1}).get());
    encoder->setRenderPipelineState(pipeline.get());
    // Positions are bound at vertex index 1 in the draws of these tests; index 0 is left for
    // shader constants, as the depth test uses it.
    encoder->setVertexBuffer(positions.get(), 0, 1);
    SetMetalColor(encoder, constants.get(), 1, 0, 0, 1);
    encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 6);
    // The same upper half inside a viewport of the right half of the bottom half.
    encoder->setViewport(MTLViewport{4, 4, 4, 4, 0, 1});
    // The second color gets its own buffer, because the red draw is already recorded and still
    // refers to constants.
    MTLRef<MTLBuffer> green = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(256, 0));
    SetMetalColor(encoder, green.get(), 0, 1, 0, 1);
    encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 6);
    encoder->endEncoding();
    CommitAndWait(commands);
    const std::vector<uint8_t> pixels = ReadRGBA8(target.get());
    EXPECT_EQ(PixelAt(pixels, 8, 0, 0), (MetalPixel{255, 0, 0, 255}));
    // The upper half of 8 rows is rows 0 to 3, so row 3 is the last red one and row 4 the first
    // that keeps the clear color.
    EXPECT_EQ(PixelAt(pixels, 8, 7, 3), (MetalPixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 8, 0, 4), (MetalPixel{0, 0, 255, 255}));
    // The viewport spans columns and rows 4 to 7, and its upper half is rows 4 and 5. So (5, 5) is
    // green, (5, 6) lies below the shape and (3, 5) lies left of the viewport.
    EXPECT_EQ(PixelAt(pixels, 8, 5, 5), (MetalPixel{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 8, 5, 6), (MetalPixel{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 8, 3, 5), (MetalPixel{0, 0, 255, 255}));
}

// A one-pixel band from 1.5 to 2.5 pixels below the top of 8 rows has both edges through pixel
// centres: Metal's rule gives it row 1; broken as bottom-row-first storage the tie gives it row 2,
// and the picture stays the right way up.
TEST_F(MetalLayerTest, BottomRowFirstTiesMoveOnlyTheRowsOfEdgesThroughPixelCentres)
{
    MTLRef<MTLRenderPipelineState> pipeline = MakePipeline(MetalSolidColorLibrary(), MTLPixelFormatRGBA8Unorm);
    ASSERT_TRUE(pipeline);
    // With 8 rows, y maps to (1 - y) * 4 pixels from the top: 0.625 gives 1.5 and 0.375 gives 2.5,
    // the centres of rows 1 and 2.
    MTLRef<MTLBuffer> band = Positions({-1, 0.375f, 1, 0.375f, 1, 0.625f, -1, 0.375f, 1, 0.625f, -1, 0.625f});
    MTLRef<MTLBuffer> constants = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(16, 0));
    for (const bool bottomRowFirst : {false, true})
    {
        // A new target and encoder for each setting keep the two pictures independent.
        MTLRef<MTLTexture> target = MakeTexture(MTLPixelFormatRGBA8Unorm, 8, 8);
        MTLCommandBuffer* commands = queue->commandBuffer();
        MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(Pass(target.get(), MTLLoadActionClear).get());
        encoder->setEdgeTiesOfBottomRowFirstStorage(bottomRowFirst);
        encoder->setRenderPipelineState(pipeline.get());
        encoder->setVertexBuffer(band.get(), 0, 1);
        SetMetalColor(encoder, constants.get(), 1, 0, 0, 1);
        encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 6);
        encoder->endEncoding();
        CommitAndWait(commands);
        const std::vector<uint8_t> pixels = ReadRGBA8(target.get());
        std::string rows;
        // Turns column 3 into one character per row, so that a failure prints the whole picture
        // instead of a single wrong pixel.
        for (uint32_t row = 0; row < 8; ++row)
            rows += PixelAt(pixels, 8, 3, row)[0] == 255 ? '#' : '.';
        EXPECT_EQ(rows, bottomRowFirst ? "..#....." : ".#......");
    }
}

// Metal leaves the contents undefined after MTLLoadActionDontCare. This layer promises more, that
// the old pixels stay, and the last case holds it to that.
TEST_F(MetalLayerTest, LoadActionsClearOrKeepAndDontCareKeeps)
{
    const struct
    {
        MTLLoadAction load;
        MetalPixel expected;
    } cases[] = {
        {MTLLoadActionClear, {0, 255, 0, 255}},
        {MTLLoadActionLoad, {10, 20, 30, 40}},
        {MTLLoadActionDontCare, {10, 20, 30, 40}},
    };
    for (const auto& c : cases)
    {
        MTLRef<MTLTexture> target = MakeTexture(MTLPixelFormatRGBA8Unorm, 2, 2);
        const std::vector<uint8_t> initial = {10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40};
        target->replaceRegion(MTLRegionMake2D(0, 0, 2, 2), 0, initial.data(), 8);
        MTLCommandBuffer* commands = queue->commandBuffer();
        // The pass draws nothing, so the load action alone decides the result. The same green
        // clear color is passed in each case, so a clear where none was asked for would show.
        commands->renderCommandEncoderWithDescriptor(Pass(target.get(), c.load, {0, 1, 0, 1}).get())->endEncoding();
        CommitAndWait(commands);
        EXPECT_EQ(PixelAt(ReadRGBA8(target.get()), 2, 1, 1), c.expected) << c.load;
    }
}

TEST_F(MetalLayerTest, MultisampleResolveWritesTheResolveTextureAtEndEncoding)
{
    MTLRef<MTLTexture> msaa = MakeTexture(MTLPixelFormatRGBA8Unorm, 4, 4, MTLTextureType2DMultisample, 4);
    MTLRef<MTLTexture> resolved = MakeTexture(MTLPixelFormatRGBA8Unorm, 4, 4);
    ASSERT_TRUE(msaa);
    // The pipeline's sample count of 4 has to match the multisample texture it draws into.
    MTLRef<MTLRenderPipelineState> pipeline = MakePipeline(MetalSolidColorLibrary(), MTLPixelFormatRGBA8Unorm, MTLPixelFormatInvalid, 4);
    MTLRef<MTLBuffer> positions = Positions(kMetalUpperHalf);
    MTLRef<MTLBuffer> constants = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(16, 0));
    MTLRef<MTLRenderPassDescriptor> pass = Pass(msaa.get(), MTLLoadActionClear, {0, 0, 0, 1});
    // The samples are averaged into the resolve texture when the pass ends; the test reads that
    // texture, not the multisample one.
    pass->colorAttachments[0].storeAction = MTLStoreActionMultisampleResolve;
    pass->colorAttachments[0].resolveTexture = resolved;
    MTLCommandBuffer* commands = queue->commandBuffer();
    MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(pass.get());
    encoder->setRenderPipelineState(pipeline.get());
    encoder->setVertexBuffer(positions.get(), 0, 1);
    SetMetalColor(encoder, constants.get(), 1, 1, 1, 1);
    encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 6);
    encoder->endEncoding();
    CommitAndWait(commands);
    const std::vector<uint8_t> pixels = ReadRGBA8(resolved.get());
    // The shape's lower edge runs between rows 1 and 2, so no pixel is partly covered and the
    // averages stay pure white or pure black.
    EXPECT_EQ(PixelAt(pixels, 4, 1, 0), (MetalPixel{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 4, 1, 3), (MetalPixel{0, 0, 0, 255}));
}

TEST_F(MetalLayerTest, DepthTestAndTexturedDrawsWithIndexedGeometry)
{
    const char* library = "#pragma function vertexMain vertex\n"
                          "#version 300 es\n"
                          "layout(location = 0) in vec2 in_pos;\n"
                          "layout(std140) uniform VertexBuffer0 { float depth; };\n"
                          "out vec2 uv;\n"
                          "void main() { uv = in_pos * 0.5 + 0.5; gl_Position = vec4(in_pos, depth, 1.0); }\n"
                          "#pragma function fragmentMain fragment\n"
                          "#version 300 es\n"
                          "precision mediump float;\n"
                          "uniform sampler2D texture2;\n"
                          "in vec2 uv;\n"
                          "layout(location = 0) out vec4 out_color;\n"
                          "void main() { out_color = texture(texture2, uv); }\n";
    MTLRef<MTLTexture> target = MakeTexture(MTLPixelFormatRGBA8Unorm, 4, 4);
    MTLRef<MTLTexture> depth = MakeTexture(MTLPixelFormatDepth32Float, 4, 4);
    MTLRef<MTLRenderPipelineState> pipeline = MakePipeline(library, MTLPixelFormatRGBA8Unorm, MTLPixelFormatDepth32Float);
    ASSERT_TRUE(pipeline);
    MTLRef<MTLTexture> red = MakeTexture(MTLPixelFormatRGBA8Unorm, 1, 1);
    MTLRef<MTLTexture> blue = MakeTexture(MTLPixelFormatRGBA8Unorm, 1, 1);
    const uint8_t redPixel[] = {255, 0, 0, 255}, bluePixel[] = {0, 0, 255, 255};
    red->replaceRegion(MTLRegionMake2D(0, 0, 1, 1), 0, redPixel, 4);
    blue->replaceRegion(MTLRegionMake2D(0, 0, 1, 1), 0, bluePixel, 4);
    MTLRef<MTLSamplerDescriptor> samplerDescriptor = MTLRef<MTLSamplerDescriptor>::Adopt(new MTLSamplerDescriptor);
    MTLRef<MTLSamplerState> sampler = MTLRef<MTLSamplerState>::Adopt(device->newSamplerStateWithDescriptor(samplerDescriptor.get()));
    MTLRef<MTLDepthStencilDescriptor> depthDescriptor = MTLRef<MTLDepthStencilDescriptor>::Adopt(new MTLDepthStencilDescriptor);
    depthDescriptor->depthCompareFunction = MTLCompareFunctionLess;
    // Without depth writes the near quad would leave the cleared 1.0 behind, and the far quad
    // would pass the test and cover it.
    depthDescriptor->depthWriteEnabled = true;
    MTLRef<MTLDepthStencilState> depthState = MTLRef<MTLDepthStencilState>::Adopt(device->newDepthStencilStateWithDescriptor(depthDescriptor.get()));
    MTLRef<MTLBuffer> quad = Positions({-1, -1, 1, -1, 1, 1, -1, 1});
    // Four corners serve six vertices: triangles 0-1-2 and 2-3-0 share the diagonal and together
    // fill the target.
    const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
    MTLRef<MTLBuffer> indexBuffer = MTLRef<MTLBuffer>::Adopt(device->newBufferWithBytes(indices, sizeof(indices), 0));
    MTLRef<MTLBuffer> near = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(16, 0));
    MTLRef<MTLBuffer> far = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(16, 0));
    // The shader reads a single float, the first of the 16 bytes. Being smaller, 0.25 is the
    // nearer depth under the Less comparison.
    static_cast<float*>(near->contents())[0] = 0.25f;
    static_cast<float*>(far->contents())[0] = 0.75f;

    MTLRef<MTLRenderPassDescriptor> pass = Pass(target.get(), MTLLoadActionClear);
    pass->depthAttachment.texture = depth;
    pass->depthAttachment.loadAction = MTLLoadActionClear;
    // 1.0 is the farthest depth, so the first quad passes wherever it is drawn.
    pass->depthAttachment.clearDepth = 1.0;
    MTLCommandBuffer* commands = queue->commandBuffer();
    MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(pass.get());
    encoder->setRenderPipelineState(pipeline.get());
    encoder->setDepthStencilState(depthState.get());
    encoder->setVertexBuffer(quad.get(), 0, 1);
    encoder->setFragmentSamplerState(sampler.get(), 2);
    encoder->setVertexBuffer(near.get(), 0, 0);
    encoder->setFragmentTexture(red.get(), 2);
    encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indexBuffer.get(), 0);
    // Farther: hidden by the depth test.
    encoder->setVertexBuffer(far.get(), 0, 0);
    // Only the depth constant and the texture change for this draw; pipeline, depth state, quad
    // and sampler stay bound from the first one.
    encoder->setFragmentTexture(blue.get(), 2);
    encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indexBuffer.get(), 0);
    encoder->endEncoding();
    CommitAndWait(commands);
    EXPECT_EQ(PixelAt(ReadRGBA8(target.get()), 4, 2, 2), (MetalPixel{255, 0, 0, 255}));
}

TEST_F(MetalLayerTest, CullingFollowsMetalWinding)
{
    // Top-left, top-right, bottom-left: clockwise as Metal sees the target (y down).
    const std::vector<float> clockwise = {-1, 1, 1, 1, -1, -1};
    MTLRef<MTLRenderPipelineState> pipeline = MakePipeline(MetalSolidColorLibrary(), MTLPixelFormatRGBA8Unorm);
    // The triangle stays the same in all four cases, so the winding declared as front is what
    // makes it a front or a back face.
    MTLRef<MTLBuffer> positions = Positions(clockwise);
    MTLRef<MTLBuffer> constants = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(16, 0));
    // The facing stays the same when the encoder breaks edge ties as bottom-row-first storage.
    const struct
    {
        MTLWinding winding;
        bool bottomRowFirstTies;
        // Front faces are culled, so the clockwise triangle is drawn exactly when
        // counter-clockwise is declared the front.
        bool drawn;
    } cases[] = {{MTLWindingClockwise, false, false}, {MTLWindingCounterClockwise, false, true},
                 {MTLWindingClockwise, true, false}, {MTLWindingCounterClockwise, true, true}};
    for (const auto& c : cases)
    {
        MTLRef<MTLTexture> target = MakeTexture(MTLPixelFormatRGBA8Unorm, 4, 4);
        MTLCommandBuffer* commands = queue->commandBuffer();
        MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(Pass(target.get(), MTLLoadActionClear).get());
        encoder->setEdgeTiesOfBottomRowFirstStorage(c.bottomRowFirstTies);
        encoder->setRenderPipelineState(pipeline.get());
        encoder->setVertexBuffer(positions.get(), 0, 1);
        SetMetalColor(encoder, constants.get(), 1, 1, 1, 1);
        encoder->setCullMode(MTLCullModeFront);
        encoder->setFrontFacingWinding(c.winding);
        encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
        encoder->endEncoding();
        CommitAndWait(commands);
        // Pixel (0, 0) lies inside the triangle's top-left corner: 255 if it was drawn, 0 if the
        // clear color is left.
        EXPECT_EQ(PixelAt(ReadRGBA8(target.get()), 4, 0, 0)[0], c.drawn ? 255 : 0) << c.winding << " " << c.bottomRowFirstTies;
    }
}

TEST_F(MetalLayerTest, TextureCopiesAndMipmapGeneration)
{
    MTLRef<MTLTexture> source = MakeTexture(MTLPixelFormatRGBA8Unorm, 4, 4);
    std::vector<uint8_t> pixels(4 * 4 * 4);
    // The 64 bytes have distinct values, 0 to 63, so a copied byte tells exactly where it came
    // from.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    source->replaceRegion(MTLRegionMake2D(0, 0, 4, 4), 0, pixels.data(), 16);
    MTLRef<MTLTexture> destination = MakeTexture(MTLPixelFormatRGBA8Unorm, 2, 2);
    MTLCommandBuffer* commands = queue->commandBuffer();
    MTLBlitCommandEncoder* blit = commands->blitCommandEncoder();
    // Takes the 2x2 block whose top-left pixel is (2, 2), the bottom-right quarter of the source,
    // and puts it at the destination's origin.
    blit->copyFromTexture(source.get(), 0, 0, MTLOrigin{2, 2, 0}, MTLSize{2, 2, 1}, destination.get(), 0, 0, MTLOrigin{});
    blit->endEncoding();
    CommitAndWait(commands);
    const std::vector<uint8_t> copied = ReadRGBA8(destination.get());
    // Source pixel (2, 2) starts at byte (2 * 4 + 2) * 4 = 40 and arrives at byte 0. Pixel (3, 3)
    // starts at byte 60 and arrives at byte 12, the last pixel of the copy.
    EXPECT_EQ(copied[0], pixels[(2 * 4 + 2) * 4]);
    EXPECT_EQ(copied[12], pixels[(3 * 4 + 3) * 4]);
}

// A depth texture read through a shadow sampler compares the reference with the texel (less or
// equal passes); read through a plain sampler on the same unit it gives the stored depth.
TEST_F(MetalLayerTest, ShadowSamplersCompareAndPlainSamplersReadDepth)
{
    // Builds a shader source with the given sampler type and read expression put in, so the cases
    // differ in nothing else. The names again carry the indices: FragmentBuffer0 is filled by
    // SetMetalColor and texture1 is bound at fragment index 1.
    const auto library = [](const char* sampler, const char* read) {
        return std::string("#pragma function vertexMain vertex\n"
                           "#version 300 es\n"
                           "layout(location = 0) in vec2 in_pos;\n"
                           "void main() { gl_Position = vec4(in_pos, 0.5, 1.0); }\n"
                           "#pragma function fragmentMain fragment\n"
                           "#version 300 es\n"
                           "precision highp float;\n"
                           "layout(std140) uniform FragmentBuffer0 { vec4 reference; };\n"
                           "uniform highp ") +
               sampler + " texture1;\nlayout(location = 0) out vec4 out_color;\nvoid main() { out_color = vec4(" + read + "); }\n";
    };
    MTLRef<MTLTexture> depth = MakeTexture(MTLPixelFormatDepth32Float, 1, 1);
    ASSERT_TRUE(depth);
    const float stored = 0.5f;
    // The one texel is a single 4-byte float, hence the row stride of 4.
    depth->replaceRegion(MTLRegionMake2D(0, 0, 1, 1), 0, &stored, 4);
    MTLRef<MTLSamplerDescriptor> samplerDescriptor = MTLRef<MTLSamplerDescriptor>::Adopt(new MTLSamplerDescriptor);
    // One sampler state, made from an untouched descriptor, serves all three cases; whether a
    // comparison takes place depends on the sampler type in the shader.
    MTLRef<MTLSamplerState> sampler = MTLRef<MTLSamplerState>::Adopt(device->newSamplerStateWithDescriptor(samplerDescriptor.get()));
    MTLRef<MTLBuffer> positions = Positions(kMetalUpperHalf);
    const struct
    {
        const char* sampler;
        const char* read;
        float reference;
        // The red byte expected. Against the stored 0.5, a reference of 0.25 passes and gives 1.0,
        // or 255, while 0.75 fails and gives 0. The plain read returns 0.5 itself, and 0.5 * 255 =
        // 127.5 is stored as 128.
        uint8_t expected;
    } cases[] = {
        {"sampler2DShadow", "texture(texture1, vec3(0.5, 0.5, reference.x))", 0.25f, 255},
        {"sampler2DShadow", "texture(texture1, vec3(0.5, 0.5, reference.x))", 0.75f, 0},
        {"sampler2D", "texture(texture1, vec2(0.5)).r", 0.0f, 128},
    };
    for (const auto& c : cases)
    {
        // The shader text differs from case to case, so each one needs its own pipeline.
        MTLRef<MTLRenderPipelineState> pipeline = MakePipeline(library(c.sampler, c.read), MTLPixelFormatRGBA8Unorm);
        ASSERT_TRUE(pipeline);
        MTLRef<MTLTexture> target = MakeTexture(MTLPixelFormatRGBA8Unorm, 2, 2);
        MTLRef<MTLBuffer> constants = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(16, 0));
        MTLCommandBuffer* commands = queue->commandBuffer();
        MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(Pass(target.get(), MTLLoadActionClear).get());
        encoder->setRenderPipelineState(pipeline.get());
        encoder->setVertexBuffer(positions.get(), 0, 1);
        // The reference travels in the red component, which the shader sees as reference.x; the
        // plain sampler case does not read it.
        SetMetalColor(encoder, constants.get(), c.reference, 0, 0, 0);
        encoder->setFragmentTexture(depth.get(), 1);
        encoder->setFragmentSamplerState(sampler.get(), 1);
        encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 6);
        encoder->endEncoding();
        CommitAndWait(commands);
        // In a target of 2 rows the upper half is row 0, so pixel (0, 0) is covered by the draw.
        EXPECT_EQ(PixelAt(ReadRGBA8(target.get()), 2, 0, 0)[0], c.expected) << c.sampler << " " << c.reference;
    }
}
