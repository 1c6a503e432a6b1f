/*
 * Checks that a captured camera frame marks its record and that its texture reaches the texture id
 * map by way of the threaded device's worker. The fixture puts the fake client in place as the
 * main device, through which the capture registers its frames, and restores the previous one
 * afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"
#include "ThreadedTestDevice.h"

namespace
{
// The capture's frames reach the device engine code records into: here the threaded client,
// which queues the registration for its worker.
class CameraFrameHandOver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Fake.started);
        m_Previous = GetMainGfxDeviceUnchecked();
        SetMainGfxDevice(m_Fake.client);
    }
    void TearDown() override { SetMainGfxDevice(m_Previous); }

    FakeClient m_Fake {true};
    GfxDevice* m_Previous = nullptr;
};
}

TEST_F(CameraFrameHandOver, AFrameMarksTheRecordAndRegistersItsTextureThroughTheWorker)
{
    CameraCaptureTextureRecord record;
    record.engineTexture = m_Fake.client->CreateTextureId();
    int nativeTexture = 0;
    const intptr_t handle = reinterpret_cast<intptr_t>(&nativeTexture);
    CameraCaptureFrameReceived(handle, &record);
    EXPECT_EQ(record.nativeTexture, handle);
    EXPECT_TRUE(record.hasNewFrame);
    EXPECT_EQ(record.framesReceived, 1u);
    // The worker does the registration, so the map can be checked only after Finish has waited for
    // it.
    m_Fake.client->Finish();
    EXPECT_EQ(GetTextureIdMap().Find(record.engineTexture), &nativeTexture);
    // The map outlives the test and would keep a pointer to a local variable.
    GetTextureIdMap().Remove(record.engineTexture);
}

TEST_F(CameraFrameHandOver, AFrameWithoutItsRecordOrTextureIdRegistersNothing)
{
    CameraCaptureFrameReceived(1, nullptr);
    CameraCaptureTextureRecord record;
    CameraCaptureFrameReceived(2, &record);
    EXPECT_TRUE(record.hasNewFrame);
    m_Fake.client->Finish();
    EXPECT_EQ(GetTextureIdMap().Find(0), nullptr);
}
