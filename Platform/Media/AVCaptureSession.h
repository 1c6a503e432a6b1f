#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Media/AVCaptureDevice.h"

// Session presets by frame size.
inline constexpr const char* AVCaptureSessionPreset352x288 = "AVCaptureSessionPreset352x288";
inline constexpr const char* AVCaptureSessionPreset640x480 = "AVCaptureSessionPreset640x480";
inline constexpr const char* AVCaptureSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";
inline constexpr const char* AVCaptureSessionPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
// The device's largest size.
inline constexpr const char* AVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";

// A device as a session's input.
class AVCaptureDeviceInput
{
public:
    // Null without a device.
    static std::shared_ptr<AVCaptureDeviceInput> Make(std::shared_ptr<AVCaptureDevice> device);
    const std::shared_ptr<AVCaptureDevice>& GetDevice() const { return m_Device; }

private:
    std::shared_ptr<AVCaptureDevice> m_Device;
};

// Hands a session's frames, as pixel buffers of its format, to its delegate on the main thread.
class AVCaptureVideoDataOutput
{
public:
    using SampleBufferDelegate = std::function<void(const CMSampleBufferRef&)>;

    void SetAlwaysDiscardsLateVideoFrames(bool discards) { m_DiscardsLateFrames = discards; }
    bool AlwaysDiscardsLateVideoFrames() const { return m_DiscardsLateFrames; }
    // Used when the device's own frame duration is not set.
    void SetMinFrameDuration(CMTime duration) { m_MinFrameDuration = duration; }
    CMTime GetMinFrameDuration() const { return m_MinFrameDuration; }
    void SetPixelFormatType(uint32_t pixelFormat) { m_PixelFormat = pixelFormat; }
    uint32_t GetPixelFormatType() const { return m_PixelFormat; }
    void SetSampleBufferDelegate(SampleBufferDelegate delegate) { m_Delegate = std::move(delegate); }
    void Deliver(const CMSampleBufferRef& sample) const;

private:
    bool m_DiscardsLateFrames = true;
    CMTime m_MinFrameDuration;
    uint32_t m_PixelFormat = kCVPixelFormatType_32BGRA;
    SampleBufferDelegate m_Delegate;
};

// Runs one input into one output. While running it takes the device's due frame once every frame
// duration on the run loop and hands it to the output.
class AVCaptureSession : public std::enable_shared_from_this<AVCaptureSession>
{
public:
    static std::shared_ptr<AVCaptureSession> Make();
    ~AVCaptureSession();

    bool CanAddInput(const AVCaptureDeviceInput& input) const;
    void AddInput(std::shared_ptr<AVCaptureDeviceInput> input);
    void RemoveInput(const AVCaptureDeviceInput& input);
    void AddOutput(std::shared_ptr<AVCaptureVideoDataOutput> output);
    void RemoveOutput(const AVCaptureVideoDataOutput& output);

    // A preset of a size the input's device offers (High always).
    bool CanSetSessionPreset(const std::string& preset) const;
    void SetSessionPreset(std::string preset) { m_Preset = std::move(preset); }
    const std::string& GetSessionPreset() const { return m_Preset; }

    void StartRunning();
    void StopRunning();
    bool IsRunning() const { return m_Source != nullptr; }
    // Hands the device's due frame, if any, to the output (the run loop's check calls it).
    void DeliverDueFrame();
    // The frame size and duration the session runs at.
    CGSize GetFrameSize() const;
    CMTime GetFrameDuration() const;

private:
    AVCaptureSession() = default;
    void ScheduleDelivery();

    std::shared_ptr<AVCaptureDeviceInput> m_Input;
    std::shared_ptr<AVCaptureVideoDataOutput> m_Output;
    std::string m_Preset = AVCaptureSessionPresetHigh;
    std::unique_ptr<CaptureFrameSource> m_Source;
    bool m_DeliveryScheduled = false;
};
