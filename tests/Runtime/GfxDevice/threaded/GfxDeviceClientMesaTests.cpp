/*
 * Runs the same scripted frames on a real OpenGL ES device, once directly and then through a
 * client without and with a worker thread, and requires identical bytes from all three. Each run
 * creates and deletes its own device through one factory function. A last test pins which renderer
 * kinds allow a client.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/TextureFormat.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/ScriptedDeviceFrames.h"

namespace
{
// The OpenGL ES 3 device on the headless Mesa context, as the worker makes it.
GfxDevice* CreateMesaDevice(GfxRendererKind)
{
    // Several devices are made in one process, so capabilities left by the previous one are
    // cleared before Init.
    GetDeviceCapabilities().Reset();
    GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
    if (device->Init(kGlContextLevelES30))
        return device;
    QUORL_DELETE(device, kMemGfxDevice);
    return nullptr;
}

std::vector<uint8_t> RunThroughClient(bool threaded)
{
    ConsoleCapture quiet;
    GfxDevice* client = CreateGfxDeviceWithClient(kGfxRendererOpenGLES3x, threaded ? kGfxCreateThreaded : 0u,
                                                  &CreateMesaDevice);
    EXPECT_NE(client, nullptr);
    // ASSERT_NE cannot be used in a function that returns a value, so the null case leaves by
    // hand.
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
    // Without this check, three runs that all drew nothing could still agree.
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
