/*
 * Gives each test a fresh recording device as the main device, which the test inspects through the
 * device pointer.
 */
#pragma once
#include <optional>

#include "MeshTestSupport.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "TestSupport/RecordingTestDevice.h"

namespace meshtest
{
// Meshes on a recording device made the main one, with the OpenGL ES default-channel mask.
class MeshOnRecordingDeviceTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        GetDeviceCapabilities().Reset();
        // Set after Reset, which would overwrite it.
        GetDeviceCapabilities().vertexChannelMask = 0x86;
        device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        m_Formats.emplace();
    }
    void TearDown() override
    {
        // The base class cleans up while the device still exists, since mesh buffers belong to
        // that device.
        MeshTest::TearDown();
        DestroyMainGfxDevice();
        m_Formats.reset();
        GetDeviceCapabilities().Reset();
    }

    // Destroyed by DestroyMainGfxDevice, not through this pointer.
    RecordingTestDevice* device = nullptr;

private:
    std::optional<ScopedVertexFormats> m_Formats;
};
}
