/*
 * Drives camera textures through a fake capture service, with no real camera. Play on the texture
 * asks the installed service to open a device, and the fake notes the request and hands back a
 * capture whose state the test can watch. Frames travel the other way: the test passes a native
 * texture to the record from the open request, and the texture then shows its size and handle.
 * Stopping or destroying the texture gives the capture up, which the fake counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/Graphics/Texture/WebCamTexture.h"
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"
#include "Runtime/Graphics/Texture/CameraCaptureService.h"
#include "TextureFixture.h"

namespace
{
// What the fake shell was asked to open, and the record its camera delivers frames to.
struct OpenRequest
{
    std::string device;
    int width = 0;
    int height = 0;
    float fps = 0.0f;
    CameraCaptureTextureRecord* record = nullptr;
};

class FakeCameraCapture : public CameraCapture
{
public:
    // Both references point into the service, so the service must outlive the captures; in return
    // the test can still read the state after a capture is destroyed.
    FakeCameraCapture(bool& running, int& closed) : m_Running(running), m_Closed(closed) {}
    ~FakeCameraCapture() override { ++m_Closed; }
    void Play() override { m_Running = true; }
    void Pause() override { m_Running = false; }
    int GetFrameWidth() const override { return frameWidth; }
    int GetFrameHeight() const override { return frameHeight; }

    int frameWidth = 0;
    int frameHeight = 0;

private:
    bool& m_Running;
    int& m_Closed;
};

class FakeCameraCaptureService : public CameraCaptureService
{
public:
    std::vector<CameraDeviceDescription> ListDevices() override { return devices; }
    std::unique_ptr<CameraCapture> Open(const std::string& deviceName, int width, int height, float fps,
                                        CameraCaptureTextureRecord& record) override
    {
        // Noted before the refusal check, so the list counts attempts and not only cameras that
        // opened.
        opened.push_back(OpenRequest{deviceName, width, height, fps, &record});
        if (refuse)
            return nullptr;
        auto capture = std::make_unique<FakeCameraCapture>(running, closed);
        // A plain pointer beside the caller's ownership: it may be used only while the texture
        // still holds the capture.
        last = capture.get();
        return capture;
    }

    std::vector<CameraDeviceDescription> devices{{"/dev/video0", false}, {"/dev/video2", true}};
    bool refuse = false;
    std::vector<OpenRequest> opened;
    FakeCameraCapture* last = nullptr;
    bool running = false;
    int closed = 0;
};

class WebCamTextureTest : public TextureClassFixture
{
protected:
    void SetUp() override
    {
        TextureClassFixture::SetUp();
        InstallCameraCaptureService(&service);
    }
    void TearDown() override
    {
        // The base cleans up while the service is still installed, and the service is unhooked
        // only afterwards.
        TextureClassFixture::TearDown();
        InstallCameraCaptureService(nullptr);
    }

    FakeCameraCaptureService service;
};

TEST_F(WebCamTextureTest, PlayOpensTheNamedOrFirstCameraWithTheWishesOrTheDefaults)
{
    WebCamTexture& first = Make<WebCamTexture>();
    ASSERT_TRUE(first.Play());
    WebCamTexture& named = Make<WebCamTexture>();
    named.SetDeviceName("/dev/video2");
    named.SetRequestedSize(1280, 720);
    named.SetRequestedFPS(15.0f);
    ASSERT_TRUE(named.Play());

    // Fatal on failure, as the lines below index both entries.
    ASSERT_EQ(service.opened.size(), 2u);
    EXPECT_EQ(service.opened[0].device, "/dev/video0");
    // With no name set, the first listed device is taken and its name becomes the texture's own.
    EXPECT_EQ(first.GetDeviceName(), "/dev/video0");
    EXPECT_EQ(service.opened[0].width, 640);
    EXPECT_EQ(service.opened[0].height, 480);
    EXPECT_EQ(service.opened[0].fps, 30.0f);
    EXPECT_EQ(service.opened[1].device, "/dev/video2");
    EXPECT_EQ(service.opened[1].width, 1280);
    EXPECT_EQ(service.opened[1].height, 720);
    EXPECT_EQ(service.opened[1].fps, 15.0f);
}

TEST_F(WebCamTextureTest, WithoutACameraPlayFailsAndNothingRuns)
{
    WebCamTexture& texture = Make<WebCamTexture>();
    // Three failures in turn: the service refuses, no device is listed, and no service is
    // installed.
    service.refuse = true;
    EXPECT_FALSE(texture.Play());
    EXPECT_FALSE(texture.IsPlaying());
    service.refuse = false;
    service.devices.clear();
    EXPECT_FALSE(texture.Play());
    InstallCameraCaptureService(nullptr);
    EXPECT_FALSE(texture.Play());
    // Only the refused attempt reached Open; the other two stopped before it.
    EXPECT_EQ(service.opened.size(), 1u);
}

TEST_F(WebCamTextureTest, PauseKeepsTheCameraOpenAndStopClosesIt)
{
    WebCamTexture& texture = Make<WebCamTexture>();
    ASSERT_TRUE(texture.Play());
    EXPECT_TRUE(service.running);
    texture.Pause();
    EXPECT_FALSE(service.running);
    EXPECT_FALSE(texture.IsPlaying());
    // Playing after a pause restarts the capture it already has, whereas playing after Stop needs
    // a second request.
    ASSERT_TRUE(texture.Play());
    EXPECT_EQ(service.opened.size(), 1u) << "a paused camera resumes";
    texture.Stop();
    EXPECT_EQ(service.closed, 1);
    ASSERT_TRUE(texture.Play());
    EXPECT_EQ(service.opened.size(), 2u) << "a stopped camera is opened again";
    DestroyObjectByInstanceID(texture.GetInstanceID());
    EXPECT_EQ(service.closed, 2) << "destroying the texture closes its camera";
}

TEST_F(WebCamTextureTest, FramesShowThroughTheTextureIdAndAnAnswerHoldsForItsPlayerFrame)
{
    WebCamTexture& texture = Make<WebCamTexture>();
    texture.SetRequestedSize(320, 200);
    EXPECT_EQ(texture.GetDataWidth(), 320) << "the wish stands in before the first frame";
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 320.0f);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 200.0f);
    ASSERT_TRUE(texture.Play());
    // Asking now fixes the answer for the current player frame, which is why the frame delivered
    // below doesn't turn it true.
    EXPECT_FALSE(texture.DidUpdateThisFrame());

    // Only the address is used, as the native handle of the camera's frame; the integer itself is
    // not read here.
    int nativeTexture = 0;
    // Set before the frame is delivered, because the texture takes its size from the capture: from
    // the requested 320x200 to 352x288.
    service.last->frameWidth = 352;
    service.last->frameHeight = 288;
    CameraCaptureFrameReceived(reinterpret_cast<intptr_t>(&nativeTexture), service.opened[0].record);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 352.0f) << "the texel size follows the camera's frames";
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 288.0f);
    // The texture keeps its own id, and the map leads from that id to the camera's current native
    // texture.
    EXPECT_EQ(GetTextureIdMap().Find(texture.GetTextureID()), &nativeTexture);
    EXPECT_FALSE(texture.DidUpdateThisFrame()) << "this frame was answered before the camera's frame came";
    EXPECT_EQ(texture.GetDataWidth(), 352);
    EXPECT_EQ(texture.GetDataHeight(), 288);
    EXPECT_EQ(texture.GetFramesReceived(), 1u);

    texture.Stop();
    EXPECT_EQ(GetTextureIdMap().Find(texture.GetTextureID()), nullptr) << "the device forgets the released camera frame";
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 320.0f) << "back to the wish without a camera";
}
}
