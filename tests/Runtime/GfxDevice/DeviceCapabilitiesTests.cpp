#include <gtest/gtest.h>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
DeviceCapabilities CapsAt(int32_t level, int32_t major, int32_t minor)
{
    DeviceCapabilities caps;
    caps.rendererName = "TestGPU";
    caps.gles.level = level;
    caps.gles.glMajorVersion = major;
    caps.gles.glMinorVersion = minor;
    return caps;
}

TEST(DeviceCapabilitiesTests, DefaultsBeforeDetection)
{
    const DeviceCapabilities caps;
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.graphicsTier, 2);
    EXPECT_EQ(caps.maxRenderBufferSize, 128);
    EXPECT_EQ(caps.videoMemoryMB, 16.0f);
    EXPECT_TRUE(caps.textureFormatSupported[21]);
    EXPECT_FALSE(caps.textureFormatSupported[22]);
    EXPECT_TRUE(caps.renderTextureFormatSupported[7] && caps.renderTextureFormatSupported[9]);
    EXPECT_FALSE(caps.renderTextureFormatSupported[0]);
    EXPECT_EQ(caps.msaaSampleMasks[48], -1);
    EXPECT_TRUE(caps.hasRenderToTexture && caps.prepassRequirement && caps.hasShadowSamplers);
    EXPECT_FALSE(caps.hasPrepassRendering || caps.usesGLClipSpace || caps.hasCompute);
    EXPECT_EQ(caps.gles.level, 0);
}

TEST(DeviceCapabilitiesTests, GpuRequirementMessages)
{
    const struct
    {
        int32_t renderer;
        int32_t level;
        int32_t major;
        int32_t minor;
        const char* message;
    } cases[] = {
        { kGfxRendererOpenGLES3x, 2, 3, 0, "" },
        { kGfxRendererOpenGLES3x, 2, 0, 0, "Your GPU (TestGPU) or driver doesn't support OpenGL ES 3" },
        { kGfxRendererOpenGLES3x, 2, 2, 0, "OpenGL ES 3.0 is required. Your GPU (TestGPU) or OpenGL ES drivers only supports OpenGL 2.0" },
        { kGfxRendererOpenGLES3x, 3, 3, 0, "OpenGL ES 3.1 is required. Your GPU (TestGPU) or OpenGL ES drivers only supports OpenGL 3.0" },
        { kGfxRendererOpenGLES3x, 4, 3, 2, "" },
        { kGfxRendererOpenGLES20, 1, 2, 0, "" },
        { kGfxRendererOpenGLES20, 1, 1, 1, "OpenGL ES 2.0 is required. Your GPU (TestGPU) or OpenGL ES drivers only supports OpenGL 1.1" },
        { kGfxRendererOpenGLES20, 0, 0, 0, "" },
        { kGfxRendererOpenGLES20, 6, 0, 0, "" },
        { kGfxRendererOpenGLCore, 13, 3, 1, "OpenGL 3.2 is required. Your GPU (TestGPU) or OpenGL drivers only supports OpenGL 3.1" },
        { kGfxRendererOpenGLCore, 13, 3, 2, "" },
        { kGfxRendererMetal, 2, 0, 0, "" },
        { kGfxRendererNone, 1, 0, 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckGpuRequirementsFor(CapsAt(c.level, c.major, c.minor), c.renderer), c.message)
            << c.renderer << " level " << c.level << " " << c.major << "." << c.minor;
}

TEST(DeviceCapabilitiesTests, CheckReadsTheMainDevicesRenderer)
{
    const DeviceCapabilities caps = CapsAt(2, 0, 0);
    EXPECT_EQ(CheckGpuRequirements(caps), "") << "no main device";
    SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice, kGfxRendererOpenGLES3x));
    EXPECT_EQ(CheckGpuRequirements(caps), "Your GPU (TestGPU) or driver doesn't support OpenGL ES 3");
    DestroyMainGfxDevice();
}

TEST(DeviceCapabilitiesTests, PrepassNeedsMemoryUnlessItCannotBeRead)
{
    static int s_ReadyCalls = 0;
    s_ReadyCalls = 0;
    auto ready = [] { ++s_ReadyCalls; };
    GraphicsCallbacks::Get().capabilitiesReady.Register(ready);
    FakeGfxDeviceHostFacts facts;
    DeviceCapabilities caps;
    caps.shaderLevel = 30;
    caps.renderTextureFormatSupported[1] = true;
    caps.hasStencil = true;

    const struct
    {
        int32_t memoryMB;
        bool stencil;
        bool prepass;
    } cases[] = { { 400, true, false }, { 450, true, true }, { 0, true, true }, { 0, false, false } };
    for (const auto& c : cases)
    {
        facts.physicalMemoryMB = c.memoryMB;
        caps.hasStencil = c.stencil;
        caps.hasDeferredShading = true;
        FinishDeviceCapabilities(caps);
        EXPECT_EQ(caps.hasPrepassRendering, c.prepass) << c.memoryMB << " MB";
        EXPECT_FALSE(caps.hasDeferredShading);
    }
    GraphicsCallbacks::Get().capabilitiesReady.Unregister(ready);
    EXPECT_EQ(s_ReadyCalls, 4);
}
}
