/*
 * Checks the Metal device on two levels: conversion rules called as plain functions, and whole
 * frames drawn on the fixture's device and read back as pixels. A frame starts with its targets
 * chosen but no pass open; the first clear or draw opens the pass, and a change of targets or a
 * read-back ends it. Read-backs and grabs take the targets chosen at that moment and count rows
 * from the bottom, so a test chooses a surface before reading it. Tests that draw into surfaces of
 * their own choose the back buffer again before destroying them.
 */
#include <gtest/gtest.h>

#include "MetalDeviceFixture.h"
#include "Runtime/GfxDevice/metal/MetalBuiltinLibraries.h"
#include "TestSupport/MetalLibraryValidation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
using MetalRgba = std::vector<uint8_t>;
const ColorRGBAf kMetalRed(1, 0, 0, 1);
const ColorRGBAf kMetalGreen(0, 1, 0, 1);

// Describes one colour target with an optional depth surface; grab tests pass null for depth.
// Store actions keep the defaults of RenderTargetSetup, so a test that needs another one sets it
// on the result.
RenderTargetSetup MetalTargets(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    return setup;
}
}

TEST(MetalDeviceRules, ViewportFlipMemoryEstimateAndConstantConversions)
{
    // The flipped y is height - y - rectangle height: 100 - 10 - 20 = 70. The second rectangle
    // reaches row 110 of 100, which would give -10, so it is cut to start at 0 and loses the 10
    // rows outside.
    EXPECT_EQ(FlipRectForScreenOrigin(GfxRectInt {0, 10, 50, 20}, 100), (GfxRectInt {0, 70, 50, 20}));
    EXPECT_EQ(FlipRectForScreenOrigin(GfxRectInt {0, 90, 50, 20}, 100), (GfxRectInt {0, 0, 50, 10}));
    // Both inputs give 256, so the estimate is not a plain fraction of the memory passed in.
    EXPECT_EQ(MetalVideoMemoryEstimateMB(1000), 256.0f);
    EXPECT_EQ(MetalVideoMemoryEstimateMB(1024), 256.0f);

    uint8_t bytes[8] = {};
    // A half 1.0 has the biased exponent 15 and an empty mantissa, 15 << 10 = 0x3C00. It is stored
    // low byte first, hence the order in which the two bytes are joined.
    WriteMetalConstant(bytes, kMetalConstantHalf, 0, 1.0f);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 0x3C00);
    // Any non-zero value counts as true: converting 0.5 to an integer first would give 0. The byte
    // was 0 after the half write, so the 1 comes from this call.
    WriteMetalConstant(bytes, kProgramValueBool, 0, 0.5f);
    EXPECT_EQ(bytes[0], 1);
    int32_t integer = 0;
    // Integers are cut towards zero; rounding down or to nearest would give -2.
    WriteMetalConstant(reinterpret_cast<uint8_t*>(&integer), kProgramValueInt, 0, -1.7f);
    EXPECT_EQ(integer, -1);
}

TEST(MetalDeviceRules, UploadFormatsAndMipCounts)
{
    // Format 5 is rewritten to the byte order of format 4 before upload, so its pixel format is
    // plain RGBA8. The second argument picks the sRGB variant of the same layout.
    EXPECT_EQ(MetalUploadFormatOf(5, false).pixelFormat, MTLPixelFormatRGBA8Unorm);
    EXPECT_EQ(MetalUploadFormatOf(5, false).uploadFormat, 4);
    EXPECT_EQ(MetalUploadFormatOf(5, true).pixelFormat, MTLPixelFormatRGBA8Unorm_sRGB);
    EXPECT_EQ(MetalUploadFormatOf(14, true).pixelFormat, MTLPixelFormatBGRA8Unorm_sRGB);
    EXPECT_EQ(MetalUploadFormatOf(33, false).pixelFormat, MTLPixelFormatPVRTC_RGBA_4BPP);
    EXPECT_EQ(MetalUploadFormatOf(54, true).pixelFormat, MTLPixelFormatASTC_4x4_sRGB);
    // The format can lower the number of levels asked for: nine become six for format 32 but stay
    // nine for format 4, and three become one for format 30.
    EXPECT_EQ(MetalUploadMipCount(32, 9, false), 6);
    EXPECT_EQ(MetalUploadMipCount(4, 9, false), 9);
    EXPECT_EQ(MetalUploadMipCount(30, 3, false), 1);
    EXPECT_EQ(MetalTextureFormatOfPixelFormat(MTLPixelFormatBGRA8Unorm), 14);
    // The way back drops the colour space: the sRGB pixel format gives the same 33 that the linear
    // one is made from above.
    EXPECT_EQ(MetalCompressedTextureFormatOf(MTLPixelFormatPVRTC_RGBA_4BPP_sRGB), 33);
}

TEST_F(MetalDeviceTest, CapabilitiesFollowTheDeviceAnswers)
{
    // This refers to the shared capabilities, not a copy, so the second fill below shows through
    // it. The fixture resets and fills them for each test, so the overrides made here do not stay
    // in them for the next one.
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_EQ(caps.rendererName.rfind("Metal on ", 0), 0u);
    EXPECT_EQ(caps.vendorName, "Apple");
    EXPECT_EQ(caps.maxTextureSize, 4096);
    // The mask has one bit per sample count, placed at the count itself: 2 and 4 samples give 4 +
    // 16 = 20.
    EXPECT_EQ(caps.msaaSampleMasks[0], (1 << 2) | (1 << 4));
    EXPECT_TRUE(caps.textureFormatSupported[48]);
    // Depth and shadow-map render textures keep their depth surface as the texture shaders read.
    EXPECT_TRUE(caps.renderTextureFormatSupported[kRTFormatDepth]);
    EXPECT_TRUE(caps.renderTextureFormatSupported[kRTFormatShadowMap]);
    EXPECT_FALSE(caps.renderTextureFormatSupported[10]);
    MTLDevice* metal = device->GetMetalDevice();
    // The name and the selector answer are changed before the capabilities are filled again, since
    // they are worked out during the fill. Format 48 then goes away, and the sample mask gains the
    // bit for 8, becoming 20 + 256 = 276.
    metal->OverrideName("Apple A7 GPU");
    metal->OverrideRespondsToSelector("supportsTextureSampleCount:", false);
    FillMetalCapabilities(GetDeviceCapabilities(), *metal);
    EXPECT_FALSE(caps.textureFormatSupported[48]);
    EXPECT_EQ(caps.msaaSampleMasks[0], (1 << 2) | (1 << 4) | (1 << 8));
}

// The fixture makes the device on a thread with no autorelease pool, as the engine's start-up
// does: the first frame's command buffer, which the queue autoreleases, is still the device's
// alone (an autorelease with no pool would keep a second reference that nothing ever releases).
TEST_F(MetalDeviceTest, TheFirstCommandBufferIsHeldByTheDeviceAlone)
{
    ASSERT_NE(device->CurrentCommandBuffer(), nullptr);
    EXPECT_EQ(device->CurrentCommandBuffer()->retainCount(), 1);
    EXPECT_EQ(MTLAutoreleasedObjectCount(), 0);
}

TEST_F(MetalDeviceTest, ClearsFoldIntoTheNewPassAndLaterClearsAreDrawn)
{
    device->BeginFrame();
    // Choosing targets opens no encoder yet. That delay is what lets the following clear become
    // the load action of the pass instead of a draw.
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsChosen);
    device->Clear(kGfxClearAll, kMetalRed, 1.0f, 0);
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassOpen);
    ASSERT_NE(device->GetLastPassDescriptor(), nullptr);
    EXPECT_EQ(device->GetLastPassDescriptor()->colorAttachments[0].loadAction, MTLLoadActionClear);
    EXPECT_EQ(device->GetLastPassDescriptor()->depthAttachment.loadAction, MTLLoadActionClear);
    // Colour and depth were both cleared by load actions, so no clearing quad was needed.
    EXPECT_EQ(device->GetDrawnClearCount(), 0);
    EXPECT_EQ(Pixel(ReadBackBuffer(), 3, 3), (MetalRgba {255, 0, 0, 255}));

    // After the read-back the pass loads; a clear inside an open pass is drawn.
    MakeColorProgram();
    DrawQuad(-1, 1, kMetalGreen);
    // The read-back ended the first pass, so this draw opened another on the same targets. It has
    // to load them, because clearing again would lose whatever was drawn before.
    EXPECT_EQ(device->GetLastPassDescriptor()->colorAttachments[0].loadAction, MTLLoadActionLoad);
    // A load action takes effect just at the start of a pass, so with the green quad already drawn
    // this clear has to be a draw of its own. Blue in the read-back proves it came after the quad.
    device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    EXPECT_EQ(device->GetDrawnClearCount(), 1);
    EXPECT_EQ(Pixel(ReadBackBuffer(), 10, 10), (MetalRgba {0, 0, 255, 255}));
    device->EndFrame();
}

TEST_F(MetalDeviceTest, DrawsLandRightSideUpAndTheSameTargetsKeepThePass)
{
    MakeColorProgram();
    device->BeginFrame();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // The upper half of clip space: the top rows, which read-backs return last.
    DrawQuad(0, 1, kMetalGreen);
    // The encoder is compared by address: choosing equal targets again must not end the pass, or a
    // needless store and load would follow.
    MTLRenderCommandEncoder* encoder = device->CurrentEncoder();
    device->SetRenderTargets(MetalTargets(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
    EXPECT_EQ(device->CurrentEncoder(), encoder) << "same targets keep the pass";
    const std::vector<uint8_t> pixels = ReadBackBuffer();
    // Row 30 of 32 lies near the top of the screen and row 1 near the bottom, so an upside-down
    // draw would swap the two results.
    EXPECT_EQ(Pixel(pixels, 5, kHeight - 2), (MetalRgba {0, 255, 0, 255}));
    EXPECT_EQ(Pixel(pixels, 5, 1), (MetalRgba {0, 0, 0, 255}));
    // The folded clear and the repeated choice of targets do not count as draws, which leaves the
    // single quad.
    EXPECT_EQ(device->GetFrameStats().drawCalls, 1);

    // A new depth surface ends the pass.
    DrawQuad(-1, 1, kMetalRed);
    // The new surface has the size of the back buffer and the colour target stays the same, so a
    // different depth surface alone must end the pass.
    RenderSurfaceRef* depth = device->CreateRenderDepthSurface(0, kWidth, kHeight, 1, kTexDim2D, 1, 0);
    device->SetRenderTargets(MetalTargets(device->GetBackBufferColorSurface(), depth));
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsChosen);
    EXPECT_EQ(device->CurrentEncoder(), nullptr);
    // The back buffer's own depth is chosen before the new surface is destroyed, so the device no
    // longer has a destroyed surface among its targets.
    device->SetRenderTargets(MetalTargets(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
    device->DestroyRenderSurface(&depth);
    device->EndFrame();
}

TEST_F(MetalDeviceTest, PipelinesAreSharedByKeyAndDepthWritesMakeANewOne)
{
    MakeColorProgram();
    device->BeginFrame();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // The depth descriptor is changed one field at a time from here on, so each change in the
    // pipeline count can be put down to that field.
    DepthStateDescriptor depth;
    device->SetDepthState(device->CreateDepthState(depth));
    DrawQuad(-1, 0, kMetalRed);
    DrawQuad(0, 1, kMetalGreen);
    // Colour and corners differ between the two quads, but they live in constants and vertex data,
    // not in the pipeline key.
    EXPECT_EQ(device->GetPipelineCount(), 1u);
    depth.compareFunction = 8;
    device->SetDepthState(device->CreateDepthState(depth));
    DrawQuad(-1, 0, kMetalRed);
    EXPECT_EQ(device->GetPipelineCount(), 1u) << "a new compare keeps the pipeline";
    // Depth writing is part of the pipeline key, unlike the compare function, so the same program
    // now needs a second pipeline.
    depth.depthWrite = 0;
    device->SetDepthState(device->CreateDepthState(depth));
    DrawQuad(-1, 0, kMetalRed);
    EXPECT_EQ(device->GetPipelineCount(), 2u);
    // Equal descriptors give back the same state object, so states can be compared by pointer.
    EXPECT_EQ(device->CreateDepthState(depth), device->CreateDepthState(depth));
    device->EndFrame();
}

TEST_F(MetalDeviceTest, MultisampledTargetsResolveAndTheirDepthIsNotStored)
{
    RenderSurfaceRef* color = device->CreateRenderColorSurface(0, 16, 16, 8, 1, kTexDim2D, 7, 0);
    RenderSurfaceRef* depth = device->CreateRenderDepthSurface(0, 16, 16, 4, kTexDim2D, 1, 0);
    auto* metalColor = static_cast<RenderSurfaceMetal*>(color);
    // Eight samples were asked for, but the fixture's device offers 2 and 4, so the surface falls
    // back to 4.
    EXPECT_EQ(color->samples, 4);
    ASSERT_TRUE(metalColor->texture);
    EXPECT_EQ(metalColor->texture->textureType(), MTLTextureType2DMultisample);
    // The multisampled texture is what the pass draws into; this second one has a single sample
    // and receives the resolve.
    ASSERT_TRUE(metalColor->secondTexture);
    EXPECT_EQ(metalColor->secondTexture->sampleCount(), 1u);
    // Shaders sample what every pass resolves into.
    RenderSurfaceRef* sampled = device->CreateRenderColorSurface(40, 16, 16, 4, 1, kTexDim2D, 7, 0);
    EXPECT_EQ(device->GetTexture(40), static_cast<RenderSurfaceMetal*>(sampled)->secondTexture.get());
    device->DestroyRenderSurface(&sampled);
    RenderTargetSetup setup = MetalTargets(color, depth);
    // Set on top of the helper's defaults: with this value the colour is expected to be resolved
    // when the pass ends, while the multisampled depth is dropped.
    setup.colorStoreAction[0] = 1;
    device->SetRenderTargets(setup);
    // The clear opens the pass, so the descriptor read next belongs to these targets.
    device->Clear(kGfxClearAll, kMetalGreen, 1.0f, 0);
    const MTLRenderPassDescriptor* pass = device->GetLastPassDescriptor();
    EXPECT_EQ(pass->colorAttachments[0].storeAction, MTLStoreActionMultisampleResolve);
    EXPECT_EQ(pass->depthAttachment.storeAction, MTLStoreActionDontCare);
    std::vector<uint8_t> pixels(16 * 16 * 4);
    PixelImageView image(16, 16, 64, kTexFormatRGBA32, pixels.data());
    device->ReadbackImage(image, 0, 0, 16, 16, 0, 0);
    // A row is 64 bytes, so pixel 17 is the second pixel of the second row, and the added 1 picks
    // its green channel.
    EXPECT_EQ(pixels[4 * 17 + 1], 255);
    device->SetRenderTargets(MetalTargets(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
    device->DestroyRenderSurface(&color);
    device->DestroyRenderSurface(&depth);
}

// A grab right after the targets were chosen again (no draw since, so no pass open) still copies
// what the target holds.
TEST_F(MetalDeviceTest, AGrabBeforeTheFirstDrawOnChosenTargetsCopiesTheTarget)
{
    RenderSurfaceRef* target = device->CreateRenderColorSurface(0, 16, 16, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceRef* grab = device->CreateRenderColorSurface(0, 16, 16, 1, 1, kTexDim2D, 0, 0);
    device->BeginFrame();
    device->SetRenderTargets(MetalTargets(target, nullptr));
    // The two surfaces get different colours, so a grab that copies nothing leaves red behind and
    // one that copies the target leaves green.
    device->Clear(kGfxClearColor, kMetalGreen, 1.0f, 0);
    device->SetRenderTargets(MetalTargets(grab, nullptr));
    device->Clear(kGfxClearColor, kMetalRed, 1.0f, 0);
    device->SetRenderTargets(MetalTargets(target, nullptr));
    // This is the state under test: the target is chosen but no encoder exists, so the grab cannot
    // count on an open pass to find its source.
    ASSERT_EQ(device->GetPassState(), GfxDeviceMetal::kPassTargetsChosen);
    device->GrabIntoRenderTexture(grab, 0, 0, 16, 16);
    // Read-backs take the chosen target, so the grab has to become the target before its contents
    // can be checked.
    device->SetRenderTargets(MetalTargets(grab, nullptr));
    std::vector<uint8_t> pixels(16 * 16 * 4);
    PixelImageView image(16, 16, 64, kTexFormatRGBA32, pixels.data());
    device->ReadbackImage(image, 0, 0, 16, 16, 0, 0);
    // Bytes 68 to 71 are pixel 17, the second pixel of the second row.
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin() + 4 * 17, pixels.begin() + 4 * 18)), (MetalRgba {0, 255, 0, 255}));
    device->SetRenderTargets(MetalTargets(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
    device->EndFrame();
    device->DestroyRenderSurface(&target);
    device->DestroyRenderSurface(&grab);
}

// A grab rectangle counts rows from the bottom on the screen too, whose rows are stored top first:
// the upper half of the back buffer is the rectangle (0, 16) of 64 x 16.
TEST_F(MetalDeviceTest, AGrabOfTheScreensUpperHalfCopiesTheUpperHalf)
{
    MakeColorProgram();
    RenderSurfaceRef* grab = device->CreateRenderColorSurface(0, kWidth, kHeight / 2, 1, 1, kTexDim2D, 0, 0);
    device->BeginFrame();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    DrawQuad(0, 1, kMetalGreen);
    // The grab starts at row 16 from the bottom. Were that row counted from the top, the black
    // lower half would be copied instead.
    device->GrabIntoRenderTexture(grab, 0, kHeight / 2, kWidth, kHeight / 2);
    device->SetRenderTargets(MetalTargets(grab, nullptr));
    std::vector<uint8_t> pixels(size_t(kWidth) * (kHeight / 2) * 4);
    PixelImageView image(kWidth, kHeight / 2, kWidth * 4, kTexFormatRGBA32, pixels.data());
    device->ReadbackImage(image, 0, 0, kWidth, kHeight / 2, 0, 0);
    // One pixel near the bottom left and one near the top right of the grab are both green, so the
    // whole band was taken without a shift. Pixel() fits this image because it is as wide as the
    // back buffer.
    EXPECT_EQ(Pixel(pixels, 5, 1), (MetalRgba {0, 255, 0, 255}));
    EXPECT_EQ(Pixel(pixels, 60, kHeight / 2 - 2), (MetalRgba {0, 255, 0, 255}));
    device->SetRenderTargets(MetalTargets(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
    device->EndFrame();
    device->DestroyRenderSurface(&grab);
}

TEST_F(MetalDeviceTest, ScreenshotsAndReadbacksCountRowsFromTheBottomAndClip)
{
    MakeColorProgram();
    device->BeginFrame();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // Only the top row of the back buffer is green.
    const float topRow = 1.0f - 2.0f / kHeight;
    // Clip space is 2 high over 32 rows, so one row takes 0.0625 and the quad runs from 0.9375 to
    // 1.
    DrawQuad(topRow, 1, kMetalGreen);
    uint8_t shot[4 * 2 * 4] = {};
    // The rectangle holds rows 30 and 31. A row of the shot is 4 * 4 = 16 bytes, so byte 1 is
    // green in row 30 and byte 17 is green in row 31.
    ASSERT_TRUE(device->CaptureScreenshot(0, kHeight - 2, 4, 2, shot));
    EXPECT_EQ(shot[1], 0) << "the bottom row of the two comes first";
    EXPECT_EQ(shot[4 * 4 + 1], 255);

    // A rectangle half outside the target reads only the overlap; the rest stays as it was.
    std::vector<uint8_t> pixels(8 * 8 * 4, 7);
    PixelImageView image(8, 8, 32, kTexFormatRGBA32, pixels.data());
    // The rectangle starts at (60, 28), so just its first 4 columns and 4 rows lie on the 64 x 32
    // target. Image row 3 is screen row 31, the green one; image row 0 is black, so its filler 7
    // becomes 0. Column 5 and row 6 lie outside and keep the 7.
    device->ReadbackImage(image, kWidth - 4, kHeight - 4, 8, 8, 0, 0);
    EXPECT_EQ(pixels[(3 * 8 + 0) * 4 + 1], 255);
    EXPECT_EQ(pixels[(0 * 8 + 0) * 4 + 1], 0);
    EXPECT_EQ(pixels[(0 * 8 + 5) * 4], 7);
    EXPECT_EQ(pixels[(6 * 8 + 0) * 4], 7);
    // Fully outside the image: nothing is written.
    std::vector<uint8_t> small(2 * 2 * 4, 9);
    PixelImageView smallImage(2, 2, 8, kTexFormatRGBA32, small.data());
    device->ReadbackImage(smallImage, 0, 0, 4, 4, 5, 5);
    EXPECT_EQ(small, std::vector<uint8_t>(16, 9));
    device->EndFrame();
}

TEST_F(MetalDeviceTest, ConstantRingRecyclesByFrameAndOverflowsIntoAFreshBuffer)
{
    // Held by reference, so the checks below see the ring as it moves on.
    const ConstantBufferRingMetal& ring = device->GetConstantRing();
    MTLBuffer* first = ring.CurrentBuffer();
    // Four frames in flight, none completed: the ring position comes back with a new buffer.
    for (int frame = 0; frame < 4; ++frame)
        device->StartFrameOnBackBuffer(nullptr, nullptr);
    EXPECT_NE(ring.CurrentBuffer(), first);

    MakeColorProgram();
    device->BeginFrame();
    // Taken after BeginFrame, so a change of buffer can come from the draws alone.
    MTLBuffer* before = ring.CurrentBuffer();
    // If each draw takes at least 256 bytes of constants, one buffer holds at most kBufferSize /
    // 256 draws and one more must overflow. A buffer of 65536 bytes, for example, would need 257
    // draws.
    const int draws = ConstantBufferRingMetal::kBufferSize / 256 + 1;
    for (int i = 0; i < draws; ++i)
        DrawQuad(-1, 1, kMetalRed);
    EXPECT_NE(ring.CurrentBuffer(), before);
    // A small fill level shows that writing went on at the start of the fresh buffer.
    EXPECT_LT(ring.Used(), 512u);
    device->EndFrame();
}

TEST_F(MetalDeviceTest, DynamicBuffersRotateCopiesAndReplaceOnesInFlight)
{
    auto* buffer = static_cast<BufferMetal*>(device->CreateVertexBuffer());
    const uint32_t data[4] = {1, 2, 3, 4};
    std::vector<MTLBuffer*> seen;
    for (int frame = 0; frame < 4; ++frame)
    {
        // With 1 as the second argument the buffer keeps several copies and moves on at the first
        // write of a frame: the loop sees copies 1, 2, 3 and 0.
        device->UpdateBuffer(buffer, 1, 0, sizeof(data), data, 0);
        seen.push_back(buffer->Current());
        EXPECT_EQ(buffer->CurrentCopy(), (frame + 1) % 4);
        // Stands in for a draw that reads the buffer in this frame, since no real draw is made
        // here.
        buffer->MarkUsed(device->GetFrameNumber());
        device->UpdateBuffer(buffer, 1, 0, sizeof(data), data, 0);
        EXPECT_EQ(buffer->CurrentCopy(), (frame + 1) % 4) << "a second write stays in the frame's copy";
        device->StartFrameOnBackBuffer(nullptr, nullptr);
    }
    // The fifth frame comes round to copy 1 again while no earlier frame has completed.
    device->UpdateBuffer(buffer, 1, 0, sizeof(data), data, 0);
    EXPECT_NE(buffer->Current(), seen[0]) << "copy 1 may still be read: it was replaced";
    EXPECT_EQ(static_cast<uint32_t*>(buffer->Current()->contents())[3], 4u);
    // With 0 as the second argument one copy is enough: the buffer goes back to copy 0 and drops
    // the others.
    device->UpdateBuffer(buffer, 0, 0, sizeof(data), data, 0);
    EXPECT_EQ(buffer->CurrentCopy(), 0);
    EXPECT_FALSE(buffer->HasCopy(1));
    // Null data still sets the size, here from 16 bytes to 64, and leaves the contents to a later
    // write.
    device->UpdateBuffer(buffer, 0, 0, 64, nullptr, 0);
    EXPECT_EQ(buffer->Current()->length(), 64u);
    device->DeleteBuffer(buffer);
}

TEST_F(MetalDeviceTest, TexturesUploadConvertAndShareSamplers)
{
    const uint8_t argb[] = {255, 10, 20, 30};
    device->UploadTexture2D(5, kTexDim2D, argb, 4, 1, 1, 5, 1, 0, 0);
    MTLTexture* texture = device->GetTexture(5);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelFormat(), MTLPixelFormatRGBA8Unorm);
    uint8_t back[4] = {};
    texture->getBytes(back, 4, MTLRegionMake2D(0, 0, 1, 1), 0);
    // The first byte moves to the end: 255, 10, 20, 30 is stored as 10, 20, 30, 255.
    EXPECT_EQ(MetalRgba(back, back + 4), (MetalRgba {10, 20, 30, 255}));
    // A width of 0 must leave the id without a texture.
    device->UploadTexture2D(6, kTexDim2D, argb, 4, 0, 1, 4, 1, 0, 0);
    EXPECT_EQ(device->GetTexture(6), nullptr);
    device->UploadTexture2D(7, kTexDim2D, argb, 4, 1, 1, 4, 1, 0, 0);
    // Textures 5 and 7 get equal parameters, so binding both must create one sampler, not one per
    // texture.
    device->SetTextureParams(5, kTexDim2D, 1, 1, 0, 0, false, 0, 2);
    device->SetTextureParams(7, kTexDim2D, 1, 1, 0, 0, false, 0, 2);
    device->BeginFrame();
    const GfxTextureBinding bindings[] = {{0, 0, 5}, {1, 1, 7}};
    device->SetTextures(kShaderStageFragment, 2, bindings);
    EXPECT_EQ(device->GetSamplerCount(), 1u);
    device->EndFrame();
    const uint8_t layers[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight bytes make two layers of one four-byte pixel each.
    device->UploadTexture2DArray(8, layers, 4, 1, 1, 2, 4, 1, 0, 0);
    ASSERT_NE(device->GetTexture(8), nullptr);
    EXPECT_EQ(device->GetTexture(8)->textureType(), MTLTextureType2DArray);
    EXPECT_EQ(device->GetTexture(8)->arrayLength(), 2u);
    device->DeleteTexture(8);
    device->DeleteTexture(5);
    device->DeleteTexture(7);
    EXPECT_EQ(device->GetTexture(5), nullptr);
}

// Copies between textures: a whole element, and a region to an offset (a camera's face image goes
// into a cube render texture so).
TEST_F(MetalDeviceTest, TextureCopiesMoveElementsAndRegions)
{
    const uint8_t source[] = {10, 20, 30, 255, 40, 50, 60, 255};
    const uint8_t blank[] = {0, 0, 0, 255, 0, 0, 0, 255};
    device->UploadTexture2D(5, kTexDim2D, source, 8, 2, 1, 4, 1, 0, 0);
    device->UploadTexture2D(7, kTexDim2D, blank, 8, 2, 1, 4, 1, 0, 0);
    const auto read = [&] {
        uint8_t back[8] = {};
        device->GetTexture(7)->getBytes(back, 8, MTLRegionMake2D(0, 0, 2, 1), 0);
        return std::vector<uint8_t>(back, back + 8);
    };
    // Takes the one pixel at x = 1 of texture 5 to x = 0 of texture 7, leaving the second pixel of
    // 7 blank.
    device->CopyTextureRegion(5, 0, 0, 1, 0, 1, 1, 7, 0, 0, 0, 0);
    EXPECT_EQ(read(), (std::vector<uint8_t> {40, 50, 60, 255, 0, 0, 0, 255}));
    device->CopyTextureElement(5, 0, 0, 7, 0, 0);
    EXPECT_EQ(read(), std::vector<uint8_t>(source, source + 8));
    // No texture was uploaded under id 99, so the copy has no destination; the test asks just that
    // the call returns.
    device->CopyTextureElement(5, 0, 0, 99, 0, 0);
    device->DeleteTexture(5);
    device->DeleteTexture(7);
}

// The device's built-in libraries pass the reference compiler as GLSL ES 3.00.
TEST(MetalDeviceRules, BuiltinLibrarySectionsPassTheReferenceCompiler)
{
    ExpectMetalLibraryPassesReferenceCompiler(MetalClearLibrarySource());
    ExpectMetalLibraryPassesReferenceCompiler(MetalFinalBlitLibrarySource());
}

// A blit sets its source through the properties copied after the pass's program: the texture
// reaches the draw, not the one the program's own values bound.
TEST_F(MetalDeviceTest, TexturesOfCopiedPropertiesAreBound)
{
    // Stored in the fixture's member so that TearDown destroys it. The packed colour values name
    // no texture, so the sheet below is the one place texture 11 can come from.
    program = CreateMetalColorProgram(*device, parameters, "_MainTex");
    ASSERT_FALSE(static_cast<GpuProgramMetal*>(program)->HasFailed());
    const uint8_t green[] = {0, 255, 0, 255};
    device->UploadTexture2D(11, kTexDim2D, green, 4, 1, 1, 4, 1, 0, 0);
    ShaderPropertySheet sheet(kMemTempAlloc);
    sheet.SetTextureIdAndDimension(FastPropertyName::GetOrCreateID("_MainTex"), 11, kTexDim2D);
    device->BeginFrame();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    // White leaves the texel unchanged in the shader's product, so the pixel read back is the
    // texture's own green.
    DrawMetalColorQuad(*device, geometry, program, parameters, -1, 1, ColorRGBAf(1, 1, 1, 1), 0, &sheet);
    EXPECT_EQ(Pixel(ReadBackBuffer(), 5, 5), (MetalRgba {0, 255, 0, 255}));
    device->EndFrame();
    device->DeleteTexture(11);
}

// A plug-in reaches the rendering device's Metal objects through its interface, and ending the
// pass through it leaves no encoder; without a Metal device everything answers null.
TEST_F(MetalDeviceTest, PluginInterfaceReachesTheRenderingDevice)
{
    CreatePluginInterfaceRegistry();
    RegisterMetalInterface();
    const auto* metal = static_cast<const QuorlGraphicsMetal*>(GetPluginInterfaces().GetInterface(kMetalInterfaceGUID));
    ASSERT_NE(metal, nullptr);
    // Objects autoreleased by the calls below are held until the matching pop near the end of the
    // test.
    MTLPushAutoreleasePool();
    EXPECT_EQ(metal->MetalDevice(), nullptr);
    SetRenderThreadGfxDevice(device);
    EXPECT_EQ(metal->MetalDevice(), device->GetMetalDevice());
    EXPECT_NE(metal->MetalBundle()->classNamed("MTLTextureDescriptor"), nullptr);
    EXPECT_EQ(metal->CurrentCommandBuffer(), device->CurrentCommandBuffer());
    // The surfaces differ on purpose: the colour one has four samples and no stencil, the depth
    // one a single sample and a stencil, so each query is seen both with and without an answer.
    RenderSurfaceRef* color = device->CreateRenderColorSurface(0, 4, 4, 4, 1, kTexDim2D, 7, 0);
    RenderSurfaceRef* depth = device->CreateRenderDepthSurface(0, 4, 4, 1, kTexDim2D, 2, 0);
    EXPECT_EQ(metal->TextureFromRenderSurface(color), static_cast<RenderSurfaceMetal*>(color)->texture.get());
    EXPECT_NE(metal->AATextureFromRenderSurface(color), nullptr);
    EXPECT_EQ(metal->StencilTextureFromRenderSurface(color), nullptr);
    EXPECT_EQ(metal->AATextureFromRenderSurface(depth), nullptr);
    EXPECT_NE(metal->StencilTextureFromRenderSurface(depth), nullptr);
    device->BeginFrame();
    device->Clear(kGfxClearAll, kMetalRed, 1.0f, 0);
    EXPECT_EQ(metal->CurrentCommandEncoder(), device->CurrentEncoder());
    metal->EndCurrentCommandEncoder();
    EXPECT_EQ(device->CurrentEncoder(), nullptr);
    // The state is none, not targets chosen, after a plug-in ends the encoder itself.
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassNone);
    device->EndFrame();
    device->DestroyRenderSurface(&color);
    device->DestroyRenderSurface(&depth);
    // The render-thread pointer is cleared before the fixture deletes the device, or the interface
    // would go on reaching a deleted object.
    SetRenderThreadGfxDevice(nullptr);
    MTLPopAutoreleasePool();
    DestroyPluginInterfaceRegistry();
}

TEST_F(MetalDeviceTest, DebugNamesLabelSurfaceTexturesAndBuffers)
{
    RenderSurfaceRef* color = device->CreateRenderColorSurface(0, 4, 4, 4, 1, kTexDim2D, 7, 0);
    // A four-sample surface owns two textures, so one name has to reach both.
    device->SetRenderSurfaceName(color, "Glow");
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(color)->texture->label(), "Glow");
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(color)->secondTexture->label(), "Glow");
    device->DestroyRenderSurface(&color);

    GfxBuffer* buffer = device->CreateVertexBuffer();
    const float data[4] = {};
    // The buffer is filled before it is named, so the label has to reach an MTLBuffer that already
    // exists.
    device->UpdateBuffer(buffer, 0, 0, sizeof(data), data, 0);
    device->SetBufferName(buffer, "Quad");
    EXPECT_EQ(static_cast<BufferMetal*>(buffer)->Current()->label(), "Quad");
    device->DeleteBuffer(buffer);
}
