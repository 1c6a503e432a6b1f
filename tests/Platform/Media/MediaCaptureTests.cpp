/*
 * Runs a capture session on a synthetic camera without waiting for real time. The fixture replaces
 * the media clock with its own now; a test moves now forward and calls DeliverDueFrame, and the
 * delegate stores what arrives in delivered for checks of time, size and pixels. The last test
 * looks at the device list of the machine itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Media/AVCaptureSession.h"
#include "Platform/Media/MediaClock.h"

namespace
{
class MediaCaptureSessionTest : public ::testing::Test
{
protected:
    void SetUp() override { SetMediaClock([this] { return now; }); }
    // The installed clock reads now through this, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { SetMediaClock(nullptr); }

    std::shared_ptr<AVCaptureSession> MakeRunningSession(const char* preset, int32_t frameRate)
    {
        auto device = AVCaptureDevice::MakeSynthetic({{352, 288}, {640, 480}}, {MakeFrameRateRange(2, 30)});
        EXPECT_TRUE(device->LockForConfiguration());
        // The shortest frame duration sets the highest rate: 15 gives 1/15 s per frame, within the
        // device's range of 2 to 30. The change is made while the configuration lock is held.
        device->SetActiveVideoMinFrameDuration(CMTimeMake(1, frameRate));
        device->UnlockForConfiguration();
        auto session = AVCaptureSession::Make();
        session->AddInput(AVCaptureDeviceInput::Make(device));
        auto output = std::make_shared<AVCaptureVideoDataOutput>();
        output->SetSampleBufferDelegate([this](const CMSampleBufferRef& sample) { delivered.push_back(sample); });
        session->AddOutput(output);
        EXPECT_TRUE(session->CanSetSessionPreset(preset));
        session->SetSessionPreset(preset);
        session->StartRunning();
        return session;
    }

    double now = 50.0;
    std::vector<CMSampleBufferRef> delivered;
};

TEST_F(MediaCaptureSessionTest, TheSyntheticCameraDeliversFramesOfThePresetSizeAtTheChosenRate)
{
    auto session = MakeRunningSession(AVCaptureSessionPreset640x480, 15);
    for (int frame = 0; frame < 15; ++frame)
    {
        session->DeliverDueFrame();
        session->DeliverDueFrame(); // a frame is delivered once
        // Advancing after the delivery puts frame 0 at the start instant, so frame i is stamped
        // i/15 s.
        now += 1.0 / 15.0;
    }
    ASSERT_EQ(delivered.size(), 15u);
    for (size_t i = 0; i < delivered.size(); ++i)
    {
        EXPECT_NEAR(CMTimeGetSeconds(delivered[i]->presentationTime), i / 15.0, 1e-6);
        EXPECT_EQ(delivered[i]->imageBuffer->GetWidth(), 640u);
        EXPECT_EQ(delivered[i]->imageBuffer->GetHeight(), 480u);
    }
    // The moving column of frame 3 is white; the first bar beside it too, the last bar black.
    const uint8_t* pixels = delivered[3]->imageBuffer->GetBaseAddress();
    // Four bytes per pixel in the top row: column 3 starts at byte 12, column 639 at byte 2556.
    EXPECT_EQ(pixels[3 * 4 + 0], 0xFF);
    EXPECT_EQ(pixels[639 * 4 + 0], 0x00);
}

TEST_F(MediaCaptureSessionTest, LateFramesAreDroppedAndAStoppedSessionDeliversNothing)
{
    auto session = MakeRunningSession(AVCaptureSessionPreset352x288, 10);
    now += 0.35; // frames 0-3 are due: only the newest arrives
    session->DeliverDueFrame();
    ASSERT_EQ(delivered.size(), 1u);
    // The stamp is the frame's own due time, 3/10 s, not the 0.35 s at which it was fetched.
    EXPECT_NEAR(CMTimeGetSeconds(delivered[0]->presentationTime), 0.3, 1e-6);
    session->StopRunning();
    now += 1.0;
    session->DeliverDueFrame();
    EXPECT_EQ(delivered.size(), 1u);
    // The device offers 352x288 and 640x480, so a 1280x720 preset is refused, while High is
    // accepted.
    EXPECT_FALSE(session->CanSetSessionPreset(AVCaptureSessionPreset1280x720));
    EXPECT_TRUE(session->CanSetSessionPreset(AVCaptureSessionPresetHigh));
}

TEST(MediaCaptureDeviceTest, WithoutACameraTheSyntheticDeviceStandsIn)
{
    const auto devices = AVCaptureDevice::Devices();
    ASSERT_FALSE(devices.empty());
    if (devices.front()->IsSynthetic())
    {
        EXPECT_EQ(devices.size(), 1u);
        ASSERT_NE(devices.front()->GetActiveFormat(), nullptr);
        EXPECT_TRUE(devices.front()->SupportsFrameSize(640, 480));
    }
}
}
