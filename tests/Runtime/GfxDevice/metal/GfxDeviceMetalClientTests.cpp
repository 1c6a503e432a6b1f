#include <gtest/gtest.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/ScriptedDeviceFrames.h"

namespace
{
GfxDevice* CreateMetalDeviceForClient(GfxRendererKind)
{
    GetDeviceCapabilities().Reset();
    return CreateGfxDeviceMetal();
}

std::vector<uint8_t> RunMetalScript(uint32_t clientFlags, bool withClient)
{
    ConsoleCapture quiet;
    GfxDevice* device = withClient ? CreateGfxDeviceWithClient(kGfxRendererMetal, clientFlags, &CreateMetalDeviceForClient)
                                   : CreateMetalDeviceForClient(kGfxRendererMetal);
    EXPECT_NE(device, nullptr);
    if (device == nullptr)
        return {};
    std::vector<uint8_t> pixels = RunScriptedFrames(*device);
    QUORL_DELETE(device, kMemGfxDevice);
    return pixels;
}
}

TEST(GfxDeviceMetalClient, DirectNonThreadedAndThreadedRunsReadBackTheSameBytes)
{
    const std::vector<uint8_t> direct = RunMetalScript(0, false);
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(direct[0], 255) << "the red clear reached the target";
    EXPECT_EQ(RunMetalScript(0, true), direct);
    EXPECT_EQ(RunMetalScript(kGfxCreateThreaded, true), direct);
}
