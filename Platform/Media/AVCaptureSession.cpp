/*
 * Moves frames from a capture device to an output's delegate by polling on the main run loop.
 * Starting a session asks the input's device for a frame source, starts it at the size and
 * duration worked out from the preset and settings, and schedules the first check. Each check
 * delivers at most one frame and schedules the next while a source exists. Holding a source is
 * what running means, so stopping just drops it and lets the pending check run out.
 */
#include "Platform/Media/AVCaptureSession.h"

#include <array>
#include <utility>

#include "Platform/App/RunLoop.h"

namespace
{
struct PresetSize
{
    const char* preset;
    uint32_t width;
    uint32_t height;
};
// Kept in ascending size, because GetFrameSize takes the last supported entry as the largest.
constexpr std::array<PresetSize, 4> kPresetSizes = {{{AVCaptureSessionPreset352x288, 352, 288},
                                                     {AVCaptureSessionPreset640x480, 640, 480},
                                                     {AVCaptureSessionPreset1280x720, 1280, 720},
                                                     {AVCaptureSessionPreset1920x1080, 1920, 1080}}};
constexpr double kDefaultFrameRate = 30.0;
}

std::shared_ptr<AVCaptureDeviceInput> AVCaptureDeviceInput::Make(std::shared_ptr<AVCaptureDevice> device)
{
    // Refusing null here lets the session use GetDevice() without a check of its own.
    if (device == nullptr)
        return nullptr;
    auto input = std::make_shared<AVCaptureDeviceInput>();
    input->m_Device = std::move(device);
    return input;
}

void AVCaptureVideoDataOutput::Deliver(const CMSampleBufferRef& sample) const
{
    if (m_Delegate)
        m_Delegate(sample);
}

std::shared_ptr<AVCaptureSession> AVCaptureSession::Make()
{
    // The private constructor rules out make_shared. The session must be owned by a shared_ptr,
    // since ScheduleDelivery relies on weak_from_this.
    return std::shared_ptr<AVCaptureSession>(new AVCaptureSession);
}

AVCaptureSession::~AVCaptureSession()
{
    StopRunning();
}

bool AVCaptureSession::CanAddInput(const AVCaptureDeviceInput&) const
{
    return m_Input == nullptr;
}

void AVCaptureSession::AddInput(std::shared_ptr<AVCaptureDeviceInput> input)
{
    m_Input = std::move(input);
}

void AVCaptureSession::RemoveInput(const AVCaptureDeviceInput& input)
{
    // Compares identity, so removing an input that is not the attached one changes nothing.
    if (m_Input.get() == &input)
        m_Input = nullptr;
}

void AVCaptureSession::AddOutput(std::shared_ptr<AVCaptureVideoDataOutput> output)
{
    m_Output = std::move(output);
}

void AVCaptureSession::RemoveOutput(const AVCaptureVideoDataOutput& output)
{
    if (m_Output.get() == &output)
        m_Output = nullptr;
}

bool AVCaptureSession::CanSetSessionPreset(const std::string& preset) const
{
    if (preset == AVCaptureSessionPresetHigh)
        return true;
    for (const PresetSize& size : kPresetSizes)
        if (preset == size.preset)
            return m_Input != nullptr && m_Input->GetDevice()->SupportsFrameSize(size.width, size.height);
    return false;
}

CGSize AVCaptureSession::GetFrameSize() const
{
    for (const PresetSize& size : kPresetSizes)
        if (m_Preset == size.preset)
            return CGSize{static_cast<float>(size.width), static_cast<float>(size.height)};
    // High: the largest size the device offers.
    CGSize largest{640, 480};
    // The last match wins: a device with 352x288, 640x480 and 1280x720 runs at 1280x720. Without
    // an input, or with no listed size supported, 640x480 stands.
    for (const PresetSize& size : kPresetSizes)
        if (m_Input != nullptr && m_Input->GetDevice()->SupportsFrameSize(size.width, size.height))
            largest = CGSize{static_cast<float>(size.width), static_cast<float>(size.height)};
    return largest;
}

CMTime AVCaptureSession::GetFrameDuration() const
{
    // The device's own duration takes precedence, then the output's, then 1/30 s.
    const CMTime deviceDuration = m_Input != nullptr ? m_Input->GetDevice()->GetActiveVideoMinFrameDuration() : CMTime{};
    if (CMTimeIsNumeric(deviceDuration) && deviceDuration.value > 0)
        return deviceDuration;
    const CMTime outputDuration = m_Output != nullptr ? m_Output->GetMinFrameDuration() : CMTime{};
    if (CMTimeIsNumeric(outputDuration) && outputDuration.value > 0)
        return outputDuration;
    return CMTimeMakeWithSeconds(1.0 / kDefaultFrameRate, 1000000);
}

void AVCaptureSession::StartRunning()
{
    if (IsRunning() || m_Input == nullptr)
        return;
    const CGSize size = GetFrameSize();
    std::unique_ptr<CaptureFrameSource> source = m_Input->GetDevice()->MakeFrameSource();
    if (!source->Start(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), GetFrameDuration()))
        return;
    // Stored only after a successful start, so a failed one leaves the session not running.
    m_Source = std::move(source);
    ScheduleDelivery();
}

void AVCaptureSession::StopRunning()
{
    if (m_Source != nullptr)
        m_Source->Stop();
    m_Source = nullptr;
}

void AVCaptureSession::DeliverDueFrame()
{
    if (m_Source == nullptr)
        return;
    // The frame is taken even when there is no output, so it is dropped rather than kept for a
    // later one.
    if (CMSampleBufferRef sample = m_Source->TakeFrame(); sample != nullptr && m_Output != nullptr)
        m_Output->Deliver(sample);
}

void AVCaptureSession::ScheduleDelivery()
{
    // After a stop and restart within one frame duration the old check is still pending. It serves
    // the new run, and this flag prevents a second chain of checks beside it.
    if (m_DeliveryScheduled)
        return;
    m_DeliveryScheduled = true;
    // The weak pointer keeps a pending check from prolonging the session's life.
    RunLoop::Main().PerformAfterDelay([weak = weak_from_this()] {
        if (std::shared_ptr<AVCaptureSession> session = weak.lock())
        {
            // Cleared before delivery, since the delegate may restart the session, and the call
            // below needs it clear to schedule again.
            session->m_DeliveryScheduled = false;
            session->DeliverDueFrame();
            if (session->IsRunning())
                session->ScheduleDelivery();
        }
    }, CMTimeGetSeconds(GetFrameDuration()));
}
