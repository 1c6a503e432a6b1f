/*
 * Compares pixels read back from a Metal device used directly, behind a client without a thread
 * and behind a threaded client, and finally with those of OpenGL ES. Each run creates its own
 * device, draws or plays the shared script, copies the pixels out and deletes the device before
 * the next run starts. The direct Metal result serves as the reference, and a few of its bytes are
 * checked on their own so that equal but blank images cannot pass.
 */
#include <gtest/gtest.h>

#include "Platform/GLES/GlesShellBridge.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "MetalDeviceFixture.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/ScriptedDeviceFrames.h"

namespace
{
GfxDevice* CreateMetalDeviceForClient(GfxRendererKind)
{
    // The capabilities are global, so each device starts from a reset set and not from what the
    // previous one left behind.
    GetDeviceCapabilities().Reset();
    return CreateGfxDeviceMetal();
}

std::vector<uint8_t> RunMetalScript(uint32_t clientFlags, bool withClient)
{
    ConsoleCapture quiet;
    GfxDevice* device = withClient ? CreateGfxDeviceWithClient(kGfxRendererMetal, clientFlags, &CreateMetalDeviceForClient)
                                   : CreateMetalDeviceForClient(kGfxRendererMetal);
    EXPECT_NE(device, nullptr);
    // A function that returns a value cannot use the ASSERT macros, so failure is passed on as an
    // empty vector after the non-fatal check.
    if (device == nullptr)
        return {};
    std::vector<uint8_t> pixels = RunScriptedFrames(*device);
    QUORL_DELETE(device, kMemGfxDevice);
    return pixels;
}

// Two quads drawn with a Metal program, read back from the back buffer.
std::vector<uint8_t> DrawMetalQuads(GfxDevice& device)
{
    SetMetalIdentityTransforms(device);
    GpuProgramParameters parameters;
    GpuProgram* program = CreateMetalColorProgram(device, parameters);
    MetalQuadGeometry geometry;
    // 64 x 48 pixels of four bytes, 12288 in all, without padding between rows.
    std::vector<uint8_t> pixels(64 * 48 * 4);
    device.BeginFrame();
    device.Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    DrawMetalColorQuad(device, geometry, program, parameters, -1, 0, ColorRGBAf(1, 0, 0, 1));
    DrawMetalColorQuad(device, geometry, program, parameters, 0, 0.05f, ColorRGBAf(0, 1, 0.5f, 1));
    PixelImageView image(64, 48, 64 * 4, kTexFormatRGBA32, pixels.data());
    // The middle 64 x 48 of the back buffer, which has the headless screen's size.
    EXPECT_TRUE(device.ReadbackImage(image, kGlesHeadlessScreenWidth / 2 - 32, kGlesHeadlessScreenHeight / 2 - 24, 64, 48, 0, 0));
    // The back buffer is read before the frame ends and is presented.
    device.EndFrame();
    device.PresentDeviceFrame();
    geometry.Release(device);
    device.DestroyGpuProgram(program);
    // The fence goes in after the releases, so waiting for it keeps the caller from deleting the
    // device while that work is still outstanding.
    device.WaitOnCPUFence(device.InsertCPUFence());
    return pixels;
}

std::vector<uint8_t> DrawMetalQuadsOn(bool withClient, uint32_t clientFlags)
{
    ConsoleCapture quiet;
    GfxDevice* device = withClient ? CreateGfxDeviceWithClient(kGfxRendererMetal, clientFlags, &CreateMetalDeviceForClient)
                                   : CreateMetalDeviceForClient(kGfxRendererMetal);
    EXPECT_NE(device, nullptr);
    if (device == nullptr)
        return {};
    std::vector<uint8_t> pixels = DrawMetalQuads(*device);
    QUORL_DELETE(device, kMemGfxDevice);
    return pixels;
}
}

TEST(GfxDeviceMetalClient, DrawsReadBackTheSameBytesDirectlyAndBehindTheThreadedClient)
{
    const std::vector<uint8_t> direct = DrawMetalQuadsOn(false, 0);
    ASSERT_EQ(direct.size(), 64u * 48u * 4u);
    // The window starts 24 rows below the screen's middle, so row 24 is the middle: row 2 falls
    // into the red quad, row 30 into the thin green one and row 46 above both. The added 1 picks
    // the green byte, as in 30 * 64 * 4 + 1 = 7681.
    EXPECT_EQ(direct[(2 * 64) * 4], 255) << "red in the lower half";
    EXPECT_EQ(direct[(30 * 64) * 4 + 1], 255) << "green above the middle";
    EXPECT_EQ(direct[(46 * 64) * 4 + 1], 0) << "black above the green";
    EXPECT_EQ(DrawMetalQuadsOn(true, 0), direct);
    EXPECT_EQ(DrawMetalQuadsOn(true, kGfxCreateThreaded), direct);
}

TEST(GfxDeviceMetalClient, DirectNonThreadedAndThreadedRunsReadBackTheSameBytes)
{
    const std::vector<uint8_t> direct = RunMetalScript(0, false);
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(direct[0], 255) << "the red clear reached the target";
    EXPECT_EQ(RunMetalScript(0, true), direct);
    EXPECT_EQ(RunMetalScript(kGfxCreateThreaded, true), direct);
}

// The same device script on OpenGL ES reads back the same bytes from its render texture: Metal's
// rectangles on surfaces without the screen-origin flag count rows from the top of storage, whose
// first row is the bottom row the engine's rectangles count from (rendered content agrees through
// the engine's projection flip).
TEST(GfxDeviceMetalClient, OpenGLESReadsTheSameBytesOnRenderTextures)
{
    // Kept outside the block, so that the pixels survive while the OpenGL ES device is gone before
    // the Metal device is created.
    std::vector<uint8_t> gles;
    {
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        ASSERT_TRUE(device->Init(kGlContextLevelES30));
        gles = RunScriptedFrames(*device);
        QUORL_DELETE(device, kMemGfxDevice);
    }
    const std::vector<uint8_t> metal = RunMetalScript(0, false);
    ASSERT_EQ(metal.size(), gles.size());
    EXPECT_EQ(metal, gles);
}
