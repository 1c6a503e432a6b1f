#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Platform/Media/AVCaptureSession.h"

// Runs one camera through a capture session and hands every frame to the engine's frame
// receiver as a GPU texture, with the engine record given as user data. The session preset
// follows the requested width, the frame-rate range the requested rate. A stopped controller is
// not restarted. Main thread.
class CameraCaptureController
{
public:
    ~CameraCaptureController();

    // Builds input, output and session (not started); false when access is denied or the device
    // gives no input.
    bool InitCapture(std::shared_ptr<AVCaptureDevice> device, int32_t width, int32_t height, float fps);
    void Start();
    void Pause();
    void Stop();
    // The usable preset whose width is nearest; the height is not used.
    const char* PickPresetFromWidth(int32_t width, int32_t height) const;
    // The device format's range containing the rate or nearest to it.
    std::optional<AVFrameRateRange> PickFrameRateRange(float fps) const;
    // A frame of the session: sampled into a texture and handed to the engine.
    void CaptureOutputDidOutputSampleBuffer(const CMSampleBufferRef& sampleBuffer);

    void SetUserData(void* userData) { m_UserData = userData; }
    const std::shared_ptr<AVCaptureSession>& GetCaptureSession() const { return m_CaptureSession; }
    const std::shared_ptr<AVCaptureDevice>& GetCaptureDevice() const { return m_CaptureDevice; }
    // 0 until the first frame.
    uint64_t GetWidth() const { return m_Width; }
    uint64_t GetHeight() const { return m_Height; }

private:
    std::shared_ptr<AVCaptureDevice> m_CaptureDevice;
    std::shared_ptr<AVCaptureSession> m_CaptureSession;
    std::shared_ptr<AVCaptureDeviceInput> m_CaptureInput;
    std::shared_ptr<AVCaptureVideoDataOutput> m_CaptureOutput;
    CMVideoSampling m_CMVideoSampling;
    void* m_UserData = nullptr;
    uint64_t m_Width = 0;
    uint64_t m_Height = 0;
};
