/*
 * Checks camera capture on synthetic devices, so no real camera is needed: how the session preset
 * and frame-rate range are chosen, how frames become textures, and how the shell's service opens a
 * camera by name. InitCapture makes the choices and Start begins delivery. Frames then arrive
 * either by hand, with the test moving the fixture's clock `now`, or from the run loop. Each
 * delivered frame updates a CameraCaptureTextureRecord that the test owns and reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Quorl/CameraCapture.h"
#include "Classes/Quorl/ShellCameraCaptureService.h"
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"
#include "tests/Classes/Media/MediaShellFixture.h"

namespace
{
// Makes a device with just these sizes and rates. The default range suits tests that are only
// about sizes.
std::shared_ptr<AVCaptureDevice> CameraOfSizes(std::vector<CGSize> sizes, std::vector<AVFrameRateRange> ranges = {MakeFrameRateRange(2, 30)})
{
    return AVCaptureDevice::MakeSynthetic(std::move(sizes), std::move(ranges));
}

using MediaCameraCaptureTest = MediaShellFixture;

TEST_F(MediaCameraCaptureTest, ThePresetIsTheUsableOneNearestTheRequestedWidth)
{
    const std::vector<CGSize> allSizes = {{352, 288}, {640, 480}, {1280, 720}, {1920, 1080}};
    const std::vector<CGSize> without1080 = {{352, 288}, {640, 480}, {1280, 720}};
    struct Case
    {
        int32_t width;
        const std::vector<CGSize>* sizes;
        const char* preset;
    };
    // The distance is taken on the width alone. For 1000, 1280 is 280 away and 640 is 360 away, so
    // 1280 wins; for 496, both 352 and 640 are 144 away.
    const Case cases[] = {
        {800, &allSizes, AVCaptureSessionPreset640x480},     // |800-640| < |800-1280|
        {1000, &allSizes, AVCaptureSessionPreset1280x720},
        {1920, &allSizes, AVCaptureSessionPreset1920x1080},
        {1920, &without1080, AVCaptureSessionPreset1280x720}, // only when the session accepts it
        {100, &allSizes, AVCaptureSessionPreset352x288},
        {496, &allSizes, AVCaptureSessionPreset352x288},      // a tie keeps the earlier candidate
    };
    for (const Case& c : cases)
    {
        CameraCaptureController controller;
        // A height of 0 is enough, as the choice does not depend on it. The controller is new for
        // each row, so no preset carries over.
        ASSERT_TRUE(controller.InitCapture(CameraOfSizes(*c.sizes), c.width, 0, 30.0f));
        EXPECT_EQ(controller.GetCaptureSession()->GetSessionPreset(), c.preset) << c.width;
    }
    CameraCaptureController none;
    testing::internal::CaptureStdout();
    // No candidate fits a camera that offers only 320x240. That is not a failure: InitCapture
    // still returns true, prints the message and leaves the session on the general high preset.
    ASSERT_TRUE(none.InitCapture(CameraOfSizes({{320, 240}}), 640, 480, 30.0f));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot pick capture preset\n");
    EXPECT_EQ(none.GetCaptureSession()->GetSessionPreset(), AVCaptureSessionPresetHigh);
}

TEST_F(MediaCameraCaptureTest, TheFrameRateRangeContainsTheRateOrLiesNearestToIt)
{
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(CameraOfSizes({{640, 480}}, {MakeFrameRateRange(2, 30), MakeFrameRateRange(2, 60)}), 640, 480, 30));
    EXPECT_EQ(controller.PickFrameRateRange(30)->maxFrameRate, 30.0);  // both contain 30: the earlier wins
    EXPECT_EQ(controller.PickFrameRateRange(120)->maxFrameRate, 60.0); // nearer to 120
    // A rate of 1 lies below both ranges and is 1 away from each, as both start at 2, so the
    // earlier range wins again.
    EXPECT_EQ(controller.PickFrameRateRange(1)->maxFrameRate, 30.0);
    // The device runs anywhere inside the chosen range.
    EXPECT_EQ(CMTimeCompare(controller.GetCaptureDevice()->GetActiveVideoMinFrameDuration(), CMTimeMake(1, 30)), 0);
    // Durations are the inverse of rates, so the ends swap: the highest rate, 30, gives the
    // shortest duration, 1/30 s, and the lowest, 2, gives the longest, 1/2 s.
    EXPECT_EQ(CMTimeCompare(controller.GetCaptureDevice()->GetActiveVideoMaxFrameDuration(), CMTimeMake(1, 2)), 0);

    CameraCaptureController noRanges;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(noRanges.InitCapture(AVCaptureDevice::MakeSynthetic({{640, 480}}, {}), 640, 480, 20));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // no active format: the output's own frame duration
    // With no ranges the result is an empty optional, so callers must check it before reading a
    // rate. The requested 20 then reaches the session directly as 1/20 s.
    EXPECT_FALSE(noRanges.PickFrameRateRange(20).has_value());
    EXPECT_EQ(CMTimeCompare(noRanges.GetCaptureSession()->GetFrameDuration(), CMTimeMake(1, 20)), 0);
}

TEST_F(MediaCameraCaptureTest, FramesReachTheEngineAsTexturesAtTheChosenRate)
{
    // Declared before the controller, which holds a pointer to it, so the record is destroyed
    // after the controller.
    CameraCaptureTextureRecord record;
    CameraCaptureController controller;
    controller.SetUserData(&record);
    ASSERT_TRUE(controller.InitCapture(CameraOfSizes({{352, 288}, {640, 480}}), 352, 288, 15));
    EXPECT_EQ(controller.GetWidth(), 0u); // known only after the first frame
    controller.Start();
    for (int frame = 0; frame < 15; ++frame)
    {
        // The first frame is due at once, so delivery comes before the clock step. Each step is
        // one frame interval at 15 per second, which makes exactly one more frame due each time:
        // 15 calls, 15 frames.
        controller.GetCaptureSession()->DeliverDueFrame();
        now += 1.0 / 15.0;
    }
    EXPECT_EQ(record.framesReceived, 15u);
    EXPECT_TRUE(record.hasNewFrame);
    // Stops here without a texture, as the pixel reads below need a valid one.
    ASSERT_NE(record.nativeTexture, 0);
    EXPECT_EQ(controller.GetWidth(), 352u);
    EXPECT_EQ(controller.GetHeight(), 288u);
    // The pattern's first bar is white and its last black (the moving column is at x = 14).
    const std::vector<uint8_t> pixels = ReadTextureRGBA(static_cast<uint32_t>(record.nativeTexture), 352, 288);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4)), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // Pixels take four bytes each, so the last one of the first row, at x = 351, is bytes 1404 to
    // 1407.
    EXPECT_EQ((std::vector<uint8_t>(pixels.begin() + 351 * 4, pixels.begin() + 352 * 4)), (std::vector<uint8_t>{0, 0, 0, 0xFF}));

    controller.Pause();
    // A whole second would make a frame due at this rate, so an unchanged count shows that the
    // pause held it back, not the clock.
    now += 1.0;
    controller.GetCaptureSession()->DeliverDueFrame();
    EXPECT_EQ(record.framesReceived, 15u);
    controller.Stop();
    // Stop lets go of the session, so anything wanted from it has to be read before.
    EXPECT_EQ(controller.GetCaptureSession(), nullptr);
}

TEST_F(MediaCameraCaptureTest, TheRunLoopDeliversFramesOnItsOwn)
{
    CameraCaptureTextureRecord record;
    CameraCaptureController controller;
    controller.SetUserData(&record);
    // The real clock from the start: frames come as the run loop turns. (Started under the test
    // clock, the first frame was due at its 1000 s, past the real clock on a machine up for less.)
    SetMediaClock(nullptr);
    ASSERT_TRUE(controller.InitCapture(CameraOfSizes({{640, 480}}), 640, 480, 30));
    controller.Start();
    // Two frames rather than one show that delivery repeats without a call to DeliverDueFrame.
    EXPECT_TRUE(RunUntil([&] { return record.framesReceived >= 2; }));
    controller.Stop();
}

TEST_F(MediaCameraCaptureTest, TheShellsServiceListsTheCamerasAndRunsTheNamedOneForItsRecord)
{
    // The service gets its cameras from this function, which lets the test put a synthetic one in
    // place of the machine's own.
    ShellCameraCaptureService service([] { return std::vector<std::shared_ptr<AVCaptureDevice>>{CameraOfSizes({{352, 288}, {640, 480}})}; });
    const std::vector<CameraDeviceDescription> devices = service.ListDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "synthetic");
    CameraCaptureTextureRecord record;
    // An unknown name gives null; the service does not fall back to the camera it does have.
    EXPECT_EQ(service.Open("/dev/video9", 352, 288, 15, record), nullptr);

    std::unique_ptr<CameraCapture> capture = service.Open("synthetic", 352, 288, 15, record);
    ASSERT_NE(capture, nullptr);
    // The size is 0 until a frame has arrived, so code that lays out by it has to wait for the
    // first one.
    EXPECT_EQ(capture->GetFrameWidth(), 0);
    capture->Play();
    EXPECT_TRUE(RunUntil([&] { return record.framesReceived >= 1; }));
    ASSERT_NE(record.nativeTexture, 0);
    EXPECT_EQ(capture->GetFrameWidth(), 352);
    EXPECT_EQ(capture->GetFrameHeight(), 288);
    capture->Pause();
    // RunUntil may have let more than one frame through, so the count is taken after the pause
    // instead of being assumed to be 1.
    const uint64_t framesWhenPaused = record.framesReceived;
    now += 1.0;
    // One turn of the run loop gives a due frame its chance to arrive; without it the check below
    // would pass whether or not Pause worked.
    RunLoop::Main().RunOnce();
    EXPECT_EQ(record.framesReceived, framesWhenPaused);
}
}
