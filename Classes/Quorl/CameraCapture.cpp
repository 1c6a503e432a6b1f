/*
 * Feeds camera frames to the engine through a capture session. InitCapture must come first and
 * builds the input, output and session; Start and Pause run and halt that session, and Stop takes
 * it apart. While it runs, samples enter through the output's delegate, become textures by way of
 * m_CMVideoSampling and go to CameraCaptureFrameReceived. Without a session, before InitCapture or
 * after Stop, Start and Pause do nothing.
 */
#include "Classes/Quorl/CameraCapture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"

namespace
{
constexpr int kCaptureKindVideo = 1;
constexpr int kPermissionDenied = 2;

struct PresetCandidate
{
    int32_t width;
    const char* preset;
};
// Made once per process, in this order.
constexpr std::array<PresetCandidate, 4> kPresetTable = {{{352, AVCaptureSessionPreset352x288},
                                                          {640, AVCaptureSessionPreset640x480},
                                                          {1280, AVCaptureSessionPreset1280x720},
                                                          {1920, AVCaptureSessionPreset1920x1080}}};
}

CameraCaptureController::~CameraCaptureController()
{
    Stop();
}

bool CameraCaptureController::InitCapture(std::shared_ptr<AVCaptureDevice> device, int32_t width, int32_t height, float fps)
{
    // Not yet decided goes on: the user is asked when the session starts.
    if (GetCapturePermission(kCaptureKindVideo) == kPermissionDenied)
        return false;
    m_CaptureDevice = std::move(device);
    m_CaptureInput = AVCaptureDeviceInput::Make(m_CaptureDevice);
    m_CaptureOutput = std::make_shared<AVCaptureVideoDataOutput>();
    if (m_CaptureOutput == nullptr || m_CaptureInput == nullptr)
        return false;
    m_CaptureOutput->SetAlwaysDiscardsLateVideoFrames(true);

    if (m_CaptureDevice->LockForConfiguration())
    {
        // The chosen range's own limits are set, not the asked rate: with a range of 15 to 30, a
        // request for 20 lets the device run anywhere from 15 to 30.
        if (const std::optional<AVFrameRateRange> range = PickFrameRateRange(fps))
        {
            m_CaptureDevice->SetActiveVideoMinFrameDuration(range->minFrameDuration);
            m_CaptureDevice->SetActiveVideoMaxFrameDuration(range->maxFrameDuration);
        }
        else
            m_CaptureOutput->SetMinFrameDuration(CMTimeMake(1, static_cast<int32_t>(fps)));
        m_CaptureDevice->UnlockForConfiguration();
    }
    // The handler holds a bare this, so the controller must not go while samples can arrive; the
    // destructor's Stop halts the session and removes the output first.
    m_CaptureOutput->SetSampleBufferDelegate([this](const CMSampleBufferRef& sample) { CaptureOutputDidOutputSampleBuffer(sample); });
    m_CaptureOutput->SetPixelFormatType(kCVPixelFormatType_32BGRA);

    m_CaptureSession = AVCaptureSession::Make();
    m_CaptureSession->AddInput(m_CaptureInput);
    m_CaptureSession->AddOutput(m_CaptureOutput);
    // CanSetSessionPreset judges by the session's inputs, so the preset is picked only after the
    // input is in.
    m_CaptureSession->SetSessionPreset(PickPresetFromWidth(width, height));

    InitVideoSampling(&m_CMVideoSampling);
    m_Width = m_Height = 0;
    return true;
}

void CameraCaptureController::Start()
{
    if (m_CaptureSession != nullptr)
        m_CaptureSession->StartRunning();
}

void CameraCaptureController::Pause()
{
    if (m_CaptureSession != nullptr)
        m_CaptureSession->StopRunning();
}

void CameraCaptureController::Stop()
{
    if (m_CaptureSession != nullptr)
    {
        m_CaptureSession->StopRunning();
        if (m_CaptureInput != nullptr)
            m_CaptureSession->RemoveInput(*m_CaptureInput);
        if (m_CaptureOutput != nullptr)
            m_CaptureSession->RemoveOutput(*m_CaptureOutput);
    }
    m_CaptureDevice = nullptr;
    m_CaptureInput = nullptr;
    m_CaptureOutput = nullptr;
    m_CaptureSession = nullptr;
    // Runs without a session too, and a second time when the destructor follows an explicit Stop,
    // so the release has to bear both.
    ReleaseVideoSampling(&m_CMVideoSampling);
}

// Asks the session only about presets nearer than the best so far; a tie keeps the earlier,
// smaller one. For 960, 640 and 1280 are both 320 away, so 640x480 stays; for 1000, 1280x720 wins
// with 280 against 360, unless the session refuses it.
const char* CameraCaptureController::PickPresetFromWidth(int32_t width, int32_t) const
{
    const char* best = nullptr;
    int32_t bestWidth = -10000;
    for (const PresetCandidate& candidate : kPresetTable)
    {
        if (std::abs(width - candidate.width) < std::abs(width - bestWidth) && m_CaptureSession->CanSetSessionPreset(candidate.preset))
        {
            best = candidate.preset;
            bestWidth = candidate.width;
        }
    }
    if (best != nullptr)
        return best;
    PrintConsoleError("Cannot pick capture preset\n");
    return AVCaptureSessionPresetHigh;
}

std::optional<AVFrameRateRange> CameraCaptureController::PickFrameRateRange(float fps) const
{
    const AVCaptureDeviceFormat* format = m_CaptureDevice != nullptr ? m_CaptureDevice->GetActiveFormat() : nullptr;
    if (format == nullptr)
        return std::nullopt;
    std::optional<AVFrameRateRange> best;
    double bestDistance = 0.0;
    for (const AVFrameRateRange& range : format->videoSupportedFrameRateRanges)
    {
        // The request is clamped into the range and the shift is the distance: for 60, a range up
        // to 30 is 30 away and one up to 24 is 36 away. A range that holds the request scores 0,
        // and the first listed wins a tie.
        const double limited = fps > range.maxFrameRate ? range.maxFrameRate : std::max<double>(fps, range.minFrameRate);
        const double distance = std::fabs(fps - limited);
        if (!best || distance < bestDistance)
        {
            best = range;
            bestDistance = distance;
        }
    }
    if (!best)
        PrintConsoleError("Cannot pick frame rate range\n");
    return best;
}

void CameraCaptureController::CaptureOutputDidOutputSampleBuffer(const CMSampleBufferRef& sampleBuffer)
{
    size_t width = 0, height = 0;
    const intptr_t texture = SampleVideoBuffer(&m_CMVideoSampling, sampleBuffer, &width, &height);
    m_Width = width;
    m_Height = height;
    CameraCaptureFrameReceived(texture, m_UserData);
}
